/* The floor of the whole-program benchmark: the least a program can do to
 * write what gauss-seidel writes to a pipe.
 *
 * `write_floor BYTES` writes BYTES bytes to standard output in write calls
 * of 128 bytes (the last one shorter), as the program's output buffer hands
 * them over, and nothing else: no input, no formatting. Linked statically,
 * so that `write_floor 2` (one write of two bytes) is also the cheapest
 * start-up of a program on this system. Exit status 0, or 1 when a write
 * fails or BYTES is not a number.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { BlockSize = 128 };

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  char* end = NULL;
  unsigned long long remaining = strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0') return 1;
  char block[BlockSize];
  memset(block, ' ', sizeof block);
  while (remaining > 0) {
    const size_t size = remaining < BlockSize ? (size_t)remaining : BlockSize;
    const ssize_t written = write(1, block, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return 1;
    remaining -= (unsigned long long)written;
  }
  return 0;
}
