// The transcript of a run: exactly the bytes the program wrote to its
// standard output, CR LF and all, to be downloaded as a file. What was
// typed is not in it (the terminal echoes it; the program does not write
// it), so it holds what the program writes for the same answers from a
// file or a pipe. The bytes are kept in blocks of 64 KiB, so a long run
// costs its length and a block, not an object per write.
import { downloadFile } from '../common/download.js';

const BlockSize = 65536;

export class Transcript {
  #blocks = [];
  #used = 0;

  /** @param {Uint8Array} bytes */
  append(bytes) {
    let at = 0;
    while (at < bytes.length) {
      if (this.#blocks.length === 0 || this.#used === BlockSize) {
        this.#blocks.push(new Uint8Array(BlockSize));
        this.#used = 0;
      }
      const count = Math.min(bytes.length - at, BlockSize - this.#used);
      this.#blocks[this.#blocks.length - 1].set(bytes.subarray(at, at + count), this.#used);
      this.#used += count;
      at += count;
    }
  }

  clear() {
    this.#blocks = [];
    this.#used = 0;
  }

  /** @returns {number} */
  get length() {
    return this.#blocks.length === 0 ? 0 : (this.#blocks.length - 1) * BlockSize + this.#used;
  }

  /** @returns {Uint8Array<ArrayBuffer>} */
  get bytes() {
    const all = new Uint8Array(this.length);
    this.#blocks.forEach((block, index) => {
      const last = index === this.#blocks.length - 1;
      all.set(last ? block.subarray(0, this.#used) : block, index * BlockSize);
    });
    return all;
  }

  // Offers the bytes as a file download named `name`.
  /** @param {string} name */
  download(name) {
    downloadFile(name, this.bytes);
  }
}
