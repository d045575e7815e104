#include <cstdio>
#include <cstdlib>

#include "property.h"

void PropertyFailed(const char* property) {
  std::fprintf(stderr, "property failed: %s\n", property);
  std::abort();
}
