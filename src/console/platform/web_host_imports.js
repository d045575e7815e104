// The functions web_devices.cpp imports, linked into the module's loader
// (emcc --js-library). Each hands the call to the host the module was
// created with, Module['host']:
//
//   host.read(into)            into: a Uint8Array over the program's buffer.
//                              The number of bytes put there (0 at the end of
//                              the input, negative for an error), or a
//                              Promise of it when the input must be waited
//                              for (the page waits for a typed line).
//   host.write(stream, memory, offset, length)
//                              stream 1 or 2; the bytes are memory (a
//                              Uint8Array over all of the program's memory)
//                              from offset, for length, valid during the
//                              call only. length, or a negative error number.
//                              (A view of its own for each write would cost
//                              a twentieth of a long session under node.)
//   host.isTerminal(stream)    true when the stream is a terminal.
//
// A read that waits suspends the program (ASYNCIFY) and resumes it with the
// answer. When the program is resumed the import runs once more, and
// Asyncify.handleSleep then returns the answer without calling the
// function it is given: the host is asked only inside it.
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
  gauss_seidel_host_is_terminal: function (stream) {
    return Module['host'].isTerminal(stream) ? 1 : 0;
  },
});
