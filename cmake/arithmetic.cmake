# Chooses the backend of the 64-bit-mantissa arithmetic (src/console/arithmetic/).
#
#   GAUSS_SEIDEL_ARITHMETIC=auto      x87 where long double is the 80-bit x87
#                                     format, software elsewhere (the default)
#   GAUSS_SEIDEL_ARITHMETIC=x87       the x87 unit; an error where there is none
#   GAUSS_SEIDEL_ARITHMETIC=software  the exact software implementation
#
# Sets GAUSS_SEIDEL_ARITHMETIC_SOURCES and GAUSS_SEIDEL_GENERATED_DIR, whose
# console/arithmetic/chosen_arithmetic.h names the backend as Extended, and
# GAUSS_SEIDEL_HAS_X87_LONG_DOUBLE; gauss_seidel_add_software_backend and
# gauss_seidel_add_both_backends give a test, fuzz or benchmark target the
# backend the build did not choose. It also chooses the wide product and
# quotient (wide_multiply.h): the compiler's 128-bit integer where there is
# one (GAUSS_SEIDEL_HAS_UNSIGNED_INT128) on a 64-bit target, with the
# processor's 128-by-64-bit division on x86-64
# (GAUSS_SEIDEL_HAS_X86_64_DIVIDE), 64-bit halves elsewhere; say
# -DGAUSS_SEIDEL_HAS_UNSIGNED_INT128=OFF to build with the halves anyway.
include(CheckCXXSourceCompiles)

set(GAUSS_SEIDEL_ARITHMETIC auto CACHE STRING "Arithmetic backend: auto, x87 or software")
set_property(CACHE GAUSS_SEIDEL_ARITHMETIC PROPERTY STRINGS auto x87 software)

# Compiled only, never linked or run, so it answers for a cross-compiled
# target too.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
check_cxx_source_compiles([[
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "not the 80-bit format");
unsigned short ControlWord() {
  unsigned short controlWord;
  __asm__ volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}
]] GAUSS_SEIDEL_HAS_X87_LONG_DOUBLE)
check_cxx_source_compiles([[
__extension__ typedef unsigned __int128 WideUnsigned;
unsigned long long High(unsigned long long a, unsigned long long b) {
  return static_cast<unsigned long long>((static_cast<WideUnsigned>(a) * b) >> 64);
}
]] GAUSS_SEIDEL_HAS_UNSIGNED_INT128)
check_cxx_source_compiles([[
unsigned long long Quotient(unsigned long long high, unsigned long long low, unsigned long long divisor) {
  unsigned long long quotient, remainder;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return quotient ^ remainder;
}
]] GAUSS_SEIDEL_HAS_X86_64_DIVIDE)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)

if(GAUSS_SEIDEL_ARITHMETIC STREQUAL "auto")
  if(GAUSS_SEIDEL_HAS_X87_LONG_DOUBLE)
    set(GAUSS_SEIDEL_BACKEND_NAME x87)
  else()
    set(GAUSS_SEIDEL_BACKEND_NAME software)
  endif()
elseif(GAUSS_SEIDEL_ARITHMETIC STREQUAL "x87")
  if(NOT GAUSS_SEIDEL_HAS_X87_LONG_DOUBLE)
    message(FATAL_ERROR "GAUSS_SEIDEL_ARITHMETIC=x87, but this target's long double is not the 80-bit x87 "
      "format with a 64-bit mantissa (or the compiler cannot reach the x87 unit); use software or auto")
  endif()
  set(GAUSS_SEIDEL_BACKEND_NAME x87)
elseif(GAUSS_SEIDEL_ARITHMETIC STREQUAL "software")
  set(GAUSS_SEIDEL_BACKEND_NAME software)
else()
  message(FATAL_ERROR "GAUSS_SEIDEL_ARITHMETIC must be auto, x87 or software, not '${GAUSS_SEIDEL_ARITHMETIC}'")
endif()

set(GAUSS_SEIDEL_ARITHMETIC_DIR ${PROJECT_SOURCE_DIR}/src/console/arithmetic)
set(GAUSS_SEIDEL_X87_SOURCES ${GAUSS_SEIDEL_ARITHMETIC_DIR}/x87_extended.cpp)
set(GAUSS_SEIDEL_SOFTWARE_SOURCES ${GAUSS_SEIDEL_ARITHMETIC_DIR}/software_extended.cpp)
if(GAUSS_SEIDEL_BACKEND_NAME STREQUAL "x87")
  set(GAUSS_SEIDEL_BACKEND_HEADER x87_extended.h)
  set(GAUSS_SEIDEL_BACKEND_CLASS X87Extended)
  set(GAUSS_SEIDEL_ARITHMETIC_SOURCES ${GAUSS_SEIDEL_X87_SOURCES})
else()
  set(GAUSS_SEIDEL_BACKEND_HEADER software_extended.h)
  set(GAUSS_SEIDEL_BACKEND_CLASS SoftwareExtended)
  set(GAUSS_SEIDEL_ARITHMETIC_SOURCES ${GAUSS_SEIDEL_SOFTWARE_SOURCES})
endif()

# SoftwareExtended for a target that links gauss_seidel_arithmetic: its
# sources, unless the build chose it and the library holds them already.
function(gauss_seidel_add_software_backend target)
  if(GAUSS_SEIDEL_BACKEND_NAME STREQUAL "x87")
    target_sources(${target} PRIVATE ${GAUSS_SEIDEL_SOFTWARE_SOURCES})
  endif()
endfunction()

# X87Extended and SoftwareExtended side by side, for a target that links
# gauss_seidel_arithmetic; only where GAUSS_SEIDEL_HAS_X87_LONG_DOUBLE.
function(gauss_seidel_add_both_backends target)
  if(GAUSS_SEIDEL_BACKEND_NAME STREQUAL "x87")
    target_sources(${target} PRIVATE ${GAUSS_SEIDEL_SOFTWARE_SOURCES})
  else()
    target_sources(${target} PRIVATE ${GAUSS_SEIDEL_X87_SOURCES})
  endif()
endfunction()
message(STATUS "gauss-seidel arithmetic: ${GAUSS_SEIDEL_BACKEND_NAME} (GAUSS_SEIDEL_ARITHMETIC=${GAUSS_SEIDEL_ARITHMETIC})")

set(GAUSS_SEIDEL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/chosen_arithmetic.h.in
  ${GAUSS_SEIDEL_GENERATED_DIR}/console/arithmetic/chosen_arithmetic.h @ONLY)

# Where pointers are 32 bits wide (wasm32) the compiler's 128-bit integer
# is made of library calls, which the halves, inline, outrun.
if(GAUSS_SEIDEL_HAS_UNSIGNED_INT128 AND GAUSS_SEIDEL_HAS_X86_64_DIVIDE)
  set(GAUSS_SEIDEL_WIDE_MULTIPLY wide_multiply_x86_64)
elseif(GAUSS_SEIDEL_HAS_UNSIGNED_INT128 AND NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(GAUSS_SEIDEL_WIDE_MULTIPLY wide_multiply_int128)
else()
  set(GAUSS_SEIDEL_WIDE_MULTIPLY wide_multiply_halves)
endif()
message(STATUS "gauss-seidel wide products: ${GAUSS_SEIDEL_WIDE_MULTIPLY}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/chosen_wide_multiply.h.in
  ${GAUSS_SEIDEL_GENERATED_DIR}/console/arithmetic/chosen_wide_multiply.h @ONLY)
