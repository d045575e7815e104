// Module['runMain'](args): runs the program's main with `args` after its
// name and gives a Promise of the exit status (emcc --post-js, inside the
// module). main may wait for its reads (ASYNCIFY), so it is called with
// ccall's async mode, which resolves with what main returned; callMain
// would give the status of the first wait instead.
/* global Module, _malloc, allocateUTF8, ccall, HEAPU32 -- the module's (web_module.d.ts) */
Module['runMain'] = function (args) {
  const words = ['gauss-seidel'].concat(args);
  const argv = _malloc(4 * (words.length + 1));
  words.forEach(function (word, index) {
    HEAPU32[(argv >> 2) + index] = allocateUTF8(word);
  });
  HEAPU32[(argv >> 2) + words.length] = 0;
  return ccall('main', 'number', ['number', 'number'], [words.length, argv], { async: true });
};
