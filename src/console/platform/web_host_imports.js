// The host a WebAssembly run of the program talks to, and the functions
// web_devices.cpp imports to reach it (linked into the module's loader by
// emcc --js-library). This is the one statement of what a host gives and
// takes; node's (web_node_main.js) and the page's (web/src/program/program_worker.js)
// implement it.
//
// The module is created with Module['host'], an object with:
//
//   read(into)            into: a Uint8Array over the program's buffer. The
//                         number of bytes put there (0 at the end of the
//                         input, negative for an error: Linux's errno,
//                         negated), or a Promise of it when the input must
//                         be waited for (the page waits for a typed line).
//   write(stream, memory, offset, length)
//                         stream 1 (standard output) or 2 (standard error);
//                         the bytes are memory (a Uint8Array over all of the
//                         program's memory) from offset, for length, valid
//                         during the call only: a host that keeps them
//                         copies them. Gives length, or a negative error.
//   writeBlocks(stream, memory, offset, length, blockSize)
//                         optional: the blocks of output held back, length
//                         a multiple of blockSize (128), as write gives
//                         them; a host whose writes reach a file or a pipe
//                         writes each block on its own, one that shows them
//                         (the page) may take them at once. Without it each
//                         block is given to write.
//   isTerminal(stream)    true when the stream is a terminal (prompts are
//                         then handed over at once, else in 128-byte blocks).
//   solve                 optional, asked for once when the program starts:
//                         an object told each solve's steps as they happen
//                         (src/model/solve_witness.h). Without it the
//                         program solves as the native one does, telling
//                         nobody.
//     exchanged({matrix, constants, rowOrder, relaxationFactor, pivotMissing, lastDiagonalZero})
//                         after the row exchange: the rows of the matrix and
//                         the constants the sweeps run on (arrays of count
//                         numbers), rowOrder[i] the typed equation (from 1)
//                         standing in place i + 1, the factor as read, and
//                         why the system is singular, if it is.
//     unknownSwept(sweep, unknown, value, testedDifference, withinTolerance, averaged,
//                  sum, estimate, averagedEstimate)
//                         after each unknown of each sweep (both from 1):
//                         the value stored, the difference tested against
//                         the tolerance (rounded to double, Infinity beyond
//                         the double range), the test's own answer, and
//                         whether the estimate was averaged; then the
//                         doubles stored on the way: the sum, the estimate
//                         and the averaged estimate (the estimate when not
//                         averaged).
//     unknownCut(sweep, unknown, step, sum, estimate)
//                         optional: a floating-point fault struck during
//                         this unknown's work, at step 0 the sum, 1 the
//                         division, 2 the tested difference, 3 the sign
//                         test, 4 the averaging, 5 the relaxation; the sum
//                         and the estimate stored before it (meaningless
//                         before their steps). The failure report follows.
//     sweepEnded(sweep, metTolerance)
//     ended(outcome)      'settled', 'unsettled' (101 sweeps) or 'singular',
//                         before the failure message; a floating-point fault
//                         ends the program without it.
//     outputReached(written)
//                         after each of the calls above (after unknownSwept,
//                         once the unknown's trace line is written): the
//                         bytes the program has written to standard output
//                         so far, sent or still in its buffer. The steps
//                         before it are shown by the output up to there.
//   dialogue              optional, asked for once when the program starts:
//                         an object told where the dialogue stands
//                         (src/model/dialogue_witness.h). Without it the
//                         dialogue tells nobody, as natively.
//     asked(question, equation, unknown)
//                         a prompt was written and its read follows:
//                         question 'count', 'coefficient', 'constant' or
//                         'factor'; equation and unknown from 1 where the
//                         question has them, else 0
//     answered(value)     that read's number, as stored (0 when the input
//                         had ended); a bad token ends the run instead
//     solutionWritten(values)
//                         the solution line was written: its values
//     solveFailureWritten(message)
//                         the solver's failure message was written, as text
//     failureReported({className, message, ioErrorCode})
//                         the failure report was written on standard error:
//                         its class, its message (without the point the
//                         report adds), and a failed I/O check's code in the
//                         table of I/O errors (106 an invalid number, 100 a
//                         read beyond the end; 0 for a floating-point fault
//                         or a system's own number)
//
// The exit status is what runMain (web_run_main.js) resolves with.
//
// A read that waits suspends the program (ASYNCIFY) and resumes it with the
// answer. When the program is resumed the import runs once more, and
// Asyncify.handleSleep then returns the answer without calling the
// function it is given: the host is asked only inside it.
/* global mergeInto, LibraryManager, Asyncify, Module, HEAPU8, HEAP32, HEAPF64, UTF8ToString -- the module's (web_module.d.ts) */
mergeInto(LibraryManager.library, {
  gauss_seidel_host_read__deps: ['$Asyncify'],
  gauss_seidel_host_read: function (buffer, capacity) {
    return Asyncify.handleSleep(function (wakeUp) {
      const answer = Module['host'].read(HEAPU8.subarray(buffer, buffer + capacity));
      if (typeof answer === 'number') {
        wakeUp(answer);
      } else {
        answer.then(wakeUp);
      }
    });
  },
  gauss_seidel_host_write: function (stream, data, length) {
    return Module['host'].write(stream, HEAPU8, data, length);
  },
  gauss_seidel_host_write_blocks: function (stream, data, length, blockSize) {
    const host = Module['host'];
    if (host.writeBlocks) return host.writeBlocks(stream, HEAPU8, data, length, blockSize);
    for (let at = 0; at < length; at += blockSize) {
      const result = host.write(stream, HEAPU8, data + at, blockSize);
      if (result < 0) return result;
    }
    return length;
  },
  gauss_seidel_host_is_terminal: function (stream) {
    return Module['host'].isTerminal(stream) ? 1 : 0;
  },
  gauss_seidel_host_witnesses_solves: function () {
    return Module['host'].solve ? 1 : 0;
  },
  gauss_seidel_host_system_exchanged: function (
    matrix,
    rowStride,
    constants,
    rowOrder,
    count,
    relaxationFactor,
    pivotMissing,
    lastDiagonalZero,
  ) {
    const doubles = function (at, length) {
      return Array.from(HEAPF64.subarray(at >> 3, (at >> 3) + length));
    };
    const rows = [];
    for (let row = 0; row < count; ++row) rows.push(doubles(matrix + 8 * rowStride * row, count));
    Module['host'].solve.exchanged({
      matrix: rows,
      constants: doubles(constants, count),
      rowOrder: Array.from(HEAP32.subarray(rowOrder >> 2, (rowOrder >> 2) + count)),
      relaxationFactor: relaxationFactor,
      pivotMissing: pivotMissing !== 0,
      lastDiagonalZero: lastDiagonalZero !== 0,
    });
  },
  gauss_seidel_host_unknown_swept: function (
    sweep,
    unknown,
    value,
    testedDifference,
    withinTolerance,
    averaged,
    sum,
    estimate,
    averagedEstimate,
  ) {
    Module['host'].solve.unknownSwept(
      sweep,
      unknown,
      value,
      testedDifference,
      withinTolerance !== 0,
      averaged !== 0,
      sum,
      estimate,
      averagedEstimate,
    );
  },
  gauss_seidel_host_unknown_cut: function (sweep, unknown, step, sum, estimate) {
    if (Module['host'].solve.unknownCut) Module['host'].solve.unknownCut(sweep, unknown, step, sum, estimate);
  },
  gauss_seidel_host_sweep_ended: function (sweep, metTolerance) {
    Module['host'].solve.sweepEnded(sweep, metTolerance !== 0);
  },
  gauss_seidel_host_solve_ended: function (outcome) {
    Module['host'].solve.ended(['settled', 'unsettled', 'singular'][outcome]);
  },
  gauss_seidel_host_output_reached: function (written) {
    Module['host'].solve.outputReached(written);
  },
  gauss_seidel_host_witnesses_dialogue: function () {
    return Module['host'].dialogue ? 1 : 0;
  },
  gauss_seidel_host_asked: function (question, equation, unknown) {
    Module['host'].dialogue.asked(['count', 'coefficient', 'constant', 'factor'][question], equation, unknown);
  },
  gauss_seidel_host_answered: function (value) {
    Module['host'].dialogue.answered(value);
  },
  gauss_seidel_host_solution_written: function (values, count) {
    Module['host'].dialogue.solutionWritten(Array.from(HEAPF64.subarray(values >> 3, (values >> 3) + count)));
  },
  gauss_seidel_host_solve_failure_written: function (message, length) {
    Module['host'].dialogue.solveFailureWritten(UTF8ToString(message, length));
  },
  gauss_seidel_host_failure_reported: function (className, classLength, message, messageLength, ioErrorCode) {
    Module['host'].dialogue.failureReported({
      className: UTF8ToString(className, classLength),
      message: UTF8ToString(message, messageLength),
      ioErrorCode: ioErrorCode,
    });
  },
});
