# Cross build for 64-bit ARM Linux (the tablets) with Debian's g++-aarch64-linux-gnu, for the level
# part only: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBORAMOE_LEVELS_ONLY=ON.
# The float flags come from cmake/float.cmake like every other build's, not from here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(BORAMOE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${BORAMOE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BORAMOE_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${BORAMOE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run on an x86-64 machine under qemu-user, with the target's C library.
find_program(BORAMOE_QEMU_AARCH64 qemu-aarch64)
if(BORAMOE_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BORAMOE_QEMU_AARCH64} -L /usr/${BORAMOE_CROSS_TRIPLE})
endif()
