# What the cross toolchain files (cmake/TRIPLE.cmake) share: Debian's cross
# compiler for GAUSS_SEIDEL_CROSS_TRIPLE (package g++-TRIPLE: TRIPLE-gcc and
# TRIPLE-g++, each with GAUSS_SEIDEL_CROSS_COMPILER_SUFFIX after its name
# where the package has variants), whose target libraries and headers are
# under /usr/TRIPLE, and, where GAUSS_SEIDEL_CROSS_QEMU names one, the
# qemu-user emulator (package qemu-user) that runs the target's programs
# here (the Windows toolchain file names wine itself). Each toolchain file
# sets CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR and those variables, then
# includes this file.
#
# With an emulator, ctest runs every test program through it, and the tests
# of the real binary start the program through it too, since without
# binfmt_misc the kernel here cannot start such a program by itself.
set(GAUSS_SEIDEL_CROSS_SYSROOT /usr/${GAUSS_SEIDEL_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${GAUSS_SEIDEL_CROSS_TRIPLE}-gcc${GAUSS_SEIDEL_CROSS_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${GAUSS_SEIDEL_CROSS_TRIPLE}-g++${GAUSS_SEIDEL_CROSS_COMPILER_SUFFIX})

# Libraries and headers come from the target's tree only, never from this
# machine's; programs (the emulator, code generators) from this machine.
set(CMAKE_FIND_ROOT_PATH ${GAUSS_SEIDEL_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(GAUSS_SEIDEL_CROSS_QEMU)
  # A full path, because the test harness starts it with execv. -L points
  # qemu's dynamic loader at the target's shared libraries.
  find_program(GAUSS_SEIDEL_QEMU_${CMAKE_SYSTEM_PROCESSOR} ${GAUSS_SEIDEL_CROSS_QEMU})
  if(NOT GAUSS_SEIDEL_QEMU_${CMAKE_SYSTEM_PROCESSOR})
    message(FATAL_ERROR "${GAUSS_SEIDEL_CROSS_QEMU} not found: install Debian's qemu-user to run the "
      "${CMAKE_SYSTEM_PROCESSOR} programs")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GAUSS_SEIDEL_QEMU_${CMAKE_SYSTEM_PROCESSOR}} -L ${GAUSS_SEIDEL_CROSS_SYSROOT})
endif()
