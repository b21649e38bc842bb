# Cross build for 64-bit ARM Linux with Debian's cross compiler; programs built
# for the target (the tests, and their discovery at build time) run under the
# user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator loads the program with the system's own loader and libraries:
# the arm64 builds that the program links are installed as a second
# architecture (multiarch, scripts/setup aarch64), and they bring the C library.
# (A loader from one root with the C library of another hangs at the first
# thread.) A full path, as the end-to-end tests spawn it without a search.
find_program(CANOPEX_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CANOPEX_QEMU_AARCH64})

# The libraries, GoogleTest among them, are Debian's arm64 packages (multiarch,
# under /usr/lib/aarch64-linux-gnu), found through their pkg-config files and
# CMake packages.
list(APPEND CMAKE_FIND_ROOT_PATH /)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
