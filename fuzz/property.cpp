#include <cstdio>
#include <cstdlib>

#include "counting_sink.h"

void PropertyFailed(const char* property) {
  std::fprintf(stderr, "property failed: %s\n", property);
  std::abort();
}
