# Cross build for the board: 32-bit ARM, hard float (Debian armhf), Qt drawing through
# OpenGL ES 2 as on the board.
#
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
#         -DORVENA_ARMHF_SYSROOT=/path/to/sysroot
#
# The compiler is Debian's cross compiler (g++-arm-linux-gnueabihf). The armhf libraries come
# from one of two places:
#   - a sysroot folder holding the unpacked armhf packages (ORVENA_ARMHF_SYSROOT, as made by
#     scripts/test-armhf.sh): the build machine's own packages stay untouched;
#   - with no sysroot, the armhf packages installed through Debian multiarch
#     (dpkg --add-architecture armhf) under /usr/lib/arm-linux-gnueabihf.
# Either way moc and rcc must be the build machine's own (qtbase5-dev-tools): the armhf Qt
# CMake files look for them under <prefix>/lib/qt5/bin, which in a sysroot must hold links to
# the host's programs.
#
# Programs built here run on the build machine under qemu-arm-static, which ctest uses through
# CMAKE_CROSSCOMPILING_EMULATOR.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# The toolchain file is read again for every try-compile project: pass the sysroot on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVENA_ARMHF_SYSROOT)
if(NOT ORVENA_ARMHF_SYSROOT AND DEFINED ENV{ORVENA_ARMHF_SYSROOT})
    set(ORVENA_ARMHF_SYSROOT "$ENV{ORVENA_ARMHF_SYSROOT}")
endif()
set(ORVENA_ARMHF_SYSROOT "${ORVENA_ARMHF_SYSROOT}" CACHE PATH
    "Folder holding the unpacked armhf packages; empty for multiarch packages under /usr")

find_program(ORVENA_QEMU_ARM NAMES qemu-arm-static qemu-arm)
if(ORVENA_ARMHF_SYSROOT)
    set(CMAKE_SYSROOT "${ORVENA_ARMHF_SYSROOT}")
    set(CMAKE_FIND_ROOT_PATH "${ORVENA_ARMHF_SYSROOT}")
    # qemu -L finds the armhf loader, libraries and plugins in the sysroot before the host's
    # own folders. It does not redirect every file-status call, though, and the QML engine
    # checks its module folders with those: give it their real place.
    set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVENA_QEMU_ARM}" -L "${ORVENA_ARMHF_SYSROOT}"
        -E "QML2_IMPORT_PATH=${ORVENA_ARMHF_SYSROOT}/usr/lib/arm-linux-gnueabihf/qt5/qml")
else()
    # Multiarch: the armhf loader and libraries are in the host's own folders. No -L here:
    # pointing qemu at the cross compiler's libc beside the multiarch libraries crashes.
    set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVENA_QEMU_ARM}")
endif()

# Programs (moc, rcc) from the build machine; libraries, headers and packages only from armhf.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
