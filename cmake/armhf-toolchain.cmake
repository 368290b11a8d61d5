# Cross-building for the TV's processor, 32-bit ARM with hardware floating
# point, against the armhf packages of Debian's multiarch (scripts/armhf.sh):
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# Libraries and CMake packages are the armhf ones; moc and rcc are the PC's
# own (the armhf Qt packages point at /usr/lib/qt5/bin, which holds them).
set(CMAKE_FIND_ROOT_PATH /usr/${CMAKE_LIBRARY_ARCHITECTURE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE ${CMAKE_LIBRARY_ARCHITECTURE}-pkg-config CACHE FILEPATH "")

# Test programs run under user-mode emulation (binfmt_misc); they are never
# started by CMake itself while configuring.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static)
