// Starts the page's second script (panels.js, bundled apart so that the
// first prompt waits for none of it): on a server the file beside the
// page, in the single file the text the build put in #panels-script, run
// from a Blob, which works from file:// as well.
/** @param {Document} document */
export function startPanelScript(document) {
  const script = document.createElement('script');
  const inlined = document.getElementById('panels-script');
  script.src = inlined
    ? URL.createObjectURL(new Blob([inlined.textContent], { type: 'text/javascript' }))
    : new URL('panels.js', document.baseURI).href;
  document.body.append(script);
}
