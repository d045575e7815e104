// The transcript of a run: exactly the bytes the program wrote to its
// standard output, CR LF and all, to be downloaded as a file. What was
// typed is not in it (the terminal echoes it; the program does not write
// it), so it holds what the program writes for the same answers from a
// file or a pipe.
export class Transcript {
  #pieces = [];

  append(bytes) {
    this.#pieces.push(bytes);
  }

  clear() {
    this.#pieces = [];
  }

  get bytes() {
    const length = this.#pieces.reduce((sum, piece) => sum + piece.length, 0);
    const all = new Uint8Array(length);
    let at = 0;
    for (const piece of this.#pieces) {
      all.set(piece, at);
      at += piece.length;
    }
    return all;
  }

  // Offers the bytes as a file download named `name`.
  download(name) {
    const url = URL.createObjectURL(new Blob([this.bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }
}
