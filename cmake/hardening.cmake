# Hardening: what distributions build their packages with, on every C++
# target of the build, each flag only where the toolchain has it.
#
#   ELF (Linux, native or cross): -D_FORTIFY_SOURCE=2 (optimised builds
#     only: it needs the optimiser), -fstack-protector-strong,
#     -fstack-clash-protection, -fcf-protection (x86 only), position
#     independent executables, -Wl,-z,relro,-z,now.
#   PE (MinGW-w64): -fstack-protector-strong, and the image flags
#     --dynamicbase (ASLR), --high-entropy-va and --nxcompat (binutils 2.36
#     and later set the three by default; they are asked for all the same).
#     MinGW-w64 10 has no fortified string functions, and stack clash
#     protection and control-flow protection mean nothing there.
#   Anything else (WebAssembly): none; its memory model has no such attacks.
#
# None of these flags touches the arithmetic: the output is the same to the
# byte, with and without them (the golden transcripts check it on every
# preset, and bench/session_bench checks the session's hash before it times
# anything).
#
# Each flag is tried by compiling and linking a small program that has what
# the flag acts on (a local array, a fortifiable call, the C++ library), so
# a cross toolchain that accepts a flag but cannot link it leaves it out.
# Configuring prints what was chosen. gauss_seidel_link_statically(TARGET)
# links a target statically: static-pie where the toolchain can, so that a
# statically linked program is loaded at a random address like the rest.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)
include(CMakeCheckCompilerFlagCommonPatterns)

function(gauss_seidel_link_statically target)
  if(GAUSS_SEIDEL_LINKS_STATIC_PIE)
    # Of -pie and -static-pie the last one counts, and CMake puts its -pie
    # after the link options, but before the libraries. clang notes that
    # that -pie then goes unused: true, and nothing to act on.
    target_link_libraries(${target} PRIVATE -static-pie)
    target_link_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wno-unused-command-line-argument>)
  elseif(CMAKE_POSITION_INDEPENDENT_CODE)
    # -static with -pie makes no working program: without static-pie, a
    # static one is position dependent.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

if(NOT GAUSS_SEIDEL_HARDEN)
  message(STATUS "gauss-seidel hardening: none (GAUSS_SEIDEL_HARDEN=OFF)")
  return()
endif()
if(GAUSS_SEIDEL_SANITIZE)
  # The fortified calls would go round the sanitizers' own checks of the same
  # calls, and the sanitizers guard the stack better than a canary.
  message(FATAL_ERROR "GAUSS_SEIDEL_HARDEN and GAUSS_SEIDEL_SANITIZE exclude each other: "
    "configure with GAUSS_SEIDEL_HARDEN=OFF or GAUSS_SEIDEL_SANITIZE=OFF")
endif()

set(GAUSS_SEIDEL_HARDENING_PROBE [[
#include <cstring>
#include <string>
int main(int argc, char** argv) {
  char buffer[64];
  std::strncpy(buffer, argv[argc - 1], sizeof buffer - 1);
  buffer[sizeof buffer - 1] = 0;
  return std::string(buffer).size() > 1000;
}
]])
check_compiler_flag_common_patterns(GAUSS_SEIDEL_FLAG_REFUSALS)

# Sets RESULT if the probe compiles and links with COMPILE_FLAGS (a string)
# and LINK_OPTIONS (a list) without the compiler refusing or ignoring one.
function(gauss_seidel_check_hardening result compile_flags)
  set(CMAKE_REQUIRED_FLAGS "${compile_flags}")
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${GAUSS_SEIDEL_HARDENING_PROBE}" ${result} ${GAUSS_SEIDEL_FLAG_REFUSALS})
endfunction()

set(GAUSS_SEIDEL_HARDENING_COMPILE_OPTIONS "")
set(GAUSS_SEIDEL_HARDENING_LINK_OPTIONS "")
set(GAUSS_SEIDEL_HARDENING_CHOSEN "")

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(compile_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  set(link_flags LINKER:-z,relro LINKER:-z,now)
elseif(WIN32)
  set(compile_flags -fstack-protector-strong)
  set(link_flags LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
else()
  message(STATUS "gauss-seidel hardening: none for this target (${CMAKE_SYSTEM_NAME})")
  return()
endif()

foreach(flag IN LISTS compile_flags)
  string(MAKE_C_IDENTIFIER "GAUSS_SEIDEL_HARDEN_${flag}" result)
  gauss_seidel_check_hardening(${result} "${flag}")
  if(${result})
    # On the link too, as CMAKE_CXX_FLAGS would be: MinGW's driver links its
    # stack protector's library only when it sees the flag.
    list(APPEND GAUSS_SEIDEL_HARDENING_COMPILE_OPTIONS ${flag})
    list(APPEND GAUSS_SEIDEL_HARDENING_LINK_OPTIONS ${flag})
    list(APPEND GAUSS_SEIDEL_HARDENING_CHOSEN ${flag})
  endif()
endforeach()
foreach(flag IN LISTS link_flags)
  string(MAKE_C_IDENTIFIER "GAUSS_SEIDEL_HARDEN_${flag}" result)
  gauss_seidel_check_hardening(${result} "" ${flag})
  if(${result})
    list(APPEND GAUSS_SEIDEL_HARDENING_LINK_OPTIONS ${flag})
    string(REPLACE "LINKER:" "-Wl," shown ${flag})
    list(APPEND GAUSS_SEIDEL_HARDENING_CHOSEN ${shown})
  endif()
endforeach()

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  # A packager who passes -D_FORTIFY_SOURCE in CMAKE_CXX_FLAGS keeps that
  # level.
  gauss_seidel_check_hardening(GAUSS_SEIDEL_HARDEN_FORTIFY "-O2 -D_FORTIFY_SOURCE=2")
  if(GAUSS_SEIDEL_HARDEN_FORTIFY AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    list(APPEND GAUSS_SEIDEL_HARDENING_COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
    list(APPEND GAUSS_SEIDEL_HARDENING_CHOSEN "-D_FORTIFY_SOURCE=2 (optimised builds)")
  endif()
  check_pie_supported(OUTPUT_VARIABLE GAUSS_SEIDEL_PIE_ERROR LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # The static libraries, which CMake compiles as shared-library code
    # (-fPIC), only ever go into executables: compiled as executable code
    # (the later flag counts), they bind their own functions locally, as
    # without PIE, and inline the same.
    list(APPEND GAUSS_SEIDEL_HARDENING_COMPILE_OPTIONS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    list(APPEND GAUSS_SEIDEL_HARDENING_CHOSEN PIE)
    if(GAUSS_SEIDEL_STATIC)
      gauss_seidel_check_hardening(GAUSS_SEIDEL_STATIC_PIE -fPIE -static-pie)
      if(GAUSS_SEIDEL_STATIC_PIE)
        set(GAUSS_SEIDEL_LINKS_STATIC_PIE ON)
        list(APPEND GAUSS_SEIDEL_HARDENING_CHOSEN "-static-pie")
      endif()
    endif()
  endif()
endif()

# C++ only: the benchmark's floor, a C program, stays the plainest program
# there can be.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${GAUSS_SEIDEL_HARDENING_COMPILE_OPTIONS}>")
add_link_options("$<$<LINK_LANGUAGE:CXX>:${GAUSS_SEIDEL_HARDENING_LINK_OPTIONS}>")
list(JOIN GAUSS_SEIDEL_HARDENING_CHOSEN " " shown)
message(STATUS "gauss-seidel hardening: ${shown} (GAUSS_SEIDEL_HARDEN=ON)")
