// Starts the page's second script (panels.js, bundled apart so that the
// first prompt waits for none of it): on a server the file beside the
// page, in the single file the text the build put in #panels-script, run
// as an inline script, which works from file:// as well and which the
// single file's content security policy allows by its hash.
/** @param {Document} document */
export function startPanelScript(document) {
  const script = document.createElement('script');
  const inlined = document.getElementById('panels-script');
  if (inlined) script.textContent = inlined.textContent;
  else script.src = new URL('panels.js', document.baseURI).href;
  document.body.append(script);
}
