// `node gauss-seidel.js [argument...]`: the program on node's own standard
// input, output and error, ending with its exit status (emcc
// --extern-post-js, after the module's factory createGaussSeidel). Loaded
// any other way (by the page, or by require) it does nothing.
//
// The host (the contract is web_host_imports.js's) reads and writes the
// descriptors 0, 1 and 2 with node's synchronous calls, so the program
// never waits for JavaScript's event loop; it has no `solve`, so the
// program tells nobody of its solves, as natively. The .wasm beside this file is handed over as bytes: node 18 and
// later would try to fetch it by its path, which fails.
/* global createGaussSeidel -- the module's factory, just before this (web_module.d.ts) */
if (typeof require === 'function' && typeof module === 'object' && require.main === module) {
  (function () {
    const fs = require('fs');
    const path = require('path');
    const tty = require('tty');

    // A failure the system gave no number for is an I/O error (EIO).
    const unnumberedFailure = -5;
    const pause = new Int32Array(new SharedArrayBuffer(4));
    // What a failed call means: null when it should be made again (a
    // descriptor shared in non-blocking mode answers EAGAIN when it is not
    // ready: wait a millisecond first), else the negative error number node
    // reports, Linux's errno on Linux.
    function failureOf(error) {
      if (error.code === 'EAGAIN') {
        Atomics.wait(pause, 0, 0, 1);
        return null;
      }
      return typeof error.errno === 'number' ? error.errno : unnumberedFailure;
    }

    const host = {
      read: function (into) {
        for (;;) {
          try {
            return fs.readSync(0, into, 0, into.length, null);
          } catch (error) {
            const failure = failureOf(error);
            if (failure !== null) return failure;
          }
        }
      },
      write: function (stream, memory, offset, length) {
        let written = 0;
        while (written < length) {
          try {
            written += fs.writeSync(stream, memory, offset + written, length - written);
          } catch (error) {
            const failure = failureOf(error);
            if (failure !== null) return failure;
          }
        }
        return written;
      },
      isTerminal: function (stream) {
        return tty.isatty(stream);
      },
    };

    const wasmPath = path.join(__dirname, path.basename(__filename, '.js') + '.wasm');
    createGaussSeidel({ host: host, wasmBinary: fs.readFileSync(wasmPath) })
      .then(function (program) {
        return program.runMain(process.argv.slice(2));
      })
      .then(
        function (status) {
          process.exitCode = status;
        },
        function (error) {
          process.stderr.write('gauss-seidel: ' + error + '\n');
          process.exitCode = 70; // EX_SOFTWARE: the module itself failed
        },
      );
  })();
}
