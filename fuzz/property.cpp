/*
 * Names the broken property on standard error, then aborts the process.
 */
#include "property.h"

#include <cstdio>
#include <cstdlib>

void PropertyFailed(const char* property) {
  std::fprintf(stderr, "property failed: %s\n", property);
  std::abort();
}
