# Debian package of the board: the program and the systemd unit that starts it at boot, full
# screen, as a system user of its own (created by the package's maintainer scripts).
#
#   cmake -S . -B build-package -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF [toolchain]
#   cmake --build build-package && (cd build-package && cpack -G DEB)
#
# scripts/package.sh does this for the board (armhf, cross-built) and for amd64.

set(ORVENA_INSTALL_BINDIR "${CMAKE_INSTALL_PREFIX}/bin")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../packaging/orvena-viewer.service.in
    ${CMAKE_BINARY_DIR}/packaging/orvena-viewer.service @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/orvena-viewer.service DESTINATION lib/systemd/system)

set(ORVENA_PACKAGE_MAINTAINER "ORVENA <contact@${ORVENA_ORGANIZATION_DOMAIN}>" CACHE STRING
    "Maintainer field of the Debian package")

# The package's architecture is the target's, not the build machine's.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE STREQUAL "arm-linux-gnueabihf")
    set(ORVENA_DEB_ARCHITECTURE armhf)
else()
    execute_process(COMMAND dpkg --print-architecture
        OUTPUT_VARIABLE ORVENA_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvena-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ORVENA live results board for archery competitions")
# Long description: one line of the control file per list element.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Shows the results sent by the ORVENA scoring server on the local network as an"
    "endlessly rising board, full screen on the display of a small board without a"
    "desktop. A systemd unit starts it at boot as the system user orvena-viewer.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVENA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ORVENA_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

# Debian 12's Qt 5.15 (or its OpenGL ES twins) with the QML modules that the user interface
# imports, a font, and what the maintainer scripts call.
set(CPACK_DEBIAN_PACKAGE_DEPENDS [[
libc6 (>= 2.34), libgcc-s1, libstdc++6 (>= 11),
libqt5core5a (>= 5.15.1), libqt5gui5 (>= 5.15.1) | libqt5gui5-gles (>= 5.15.1),
libqt5network5 (>= 5.15.1), libqt5qml5 (>= 5.15.1),
libqt5quick5 (>= 5.15.1) | libqt5quick5-gles (>= 5.15.1),
qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-dialogs,
qml-module-qtquick-controls, qml-module-qtqml-models2,
fonts-dejavu-core, adduser, init-system-helpers, systemd]])
string(REGEX REPLACE "[\n ]+" " " CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
string(STRIP "${CPACK_DEBIAN_PACKAGE_DEPENDS}" CPACK_DEBIAN_PACKAGE_DEPENDS)
# The display driver of the board's graphics chip.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")

set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/../packaging/postinst
    ${CMAKE_CURRENT_LIST_DIR}/../packaging/prerm
    ${CMAKE_CURRENT_LIST_DIR}/../packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
