#!/usr/bin/env bash
# Debian packages of the board:
#   ./dev.sh package [armhf] [amd64]   (both when none is named)
# builds the program for each architecture (armhf cross-built as in ./dev.sh test-armhf),
# makes build-package/orvena-viewer_<version>_<arch>.deb with cpack, shows its contents and has
# systemd check the unit it carries.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# The sysroot and the cross build are those of the armhf tests (sourcing runs no check).
# shellcheck source=scripts/test-armhf.sh
source "$ROOT/scripts/test-armhf.sh"

PACKAGE_DIR=${PACKAGE_DIR:-$ROOT/build-package}
# Highest exposure of the unit that systemd-analyze security may rate, in tenths (3.0).
PACKAGE_MAX_EXPOSURE=30
PACKAGE_CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)

# package_build arch: configures and builds the program alone for arch in PACKAGE_DIR/arch.
package_build() {
    local arch=$1 dir=$PACKAGE_DIR/$1
    case "$arch" in
    armhf)
        armhf_install_host_packages
        armhf_prepare_sysroot
        cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-armhf.cmake" \
            -DORVENA_ARMHF_SYSROOT="$ARMHF_SYSROOT" "${PACKAGE_CMAKE_ARGS[@]}"
        ;;
    "$(dpkg --print-architecture)")
        install_packages "${BASE_PACKAGES[@]}"
        cmake -S "$ROOT" -B "$dir" "${PACKAGE_CMAKE_ARGS[@]}"
        ;;
    *)
        echo "cannot build a package for $arch here" >&2
        return 2
        ;;
    esac
    cmake --build "$dir" -j"$(nproc)" --target orvena-viewer
}

# package_make arch: runs cpack in the build of arch and checks the package it made.
package_make() {
    local arch=$1 dir=$PACKAGE_DIR/$1 deb
    rm -f "$dir"/*.deb
    (cd "$dir" && cpack -G DEB)
    deb=$(find "$dir" -maxdepth 1 -name "orvena-viewer_*_$arch.deb" -print -quit)
    if [ -z "$deb" ]; then
        echo "cpack made no package for $arch" >&2
        return 1
    fi
    cp "$deb" "$PACKAGE_DIR/"
    deb=$PACKAGE_DIR/${deb##*/}
    local script
    for script in postinst prerm postrm; do
        sh -n "$ROOT/packaging/$script"
    done
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"

    # systemd checks the unit as installed: the package's files over a copy of the machine's own
    # units, which the unit's ordering refers to. Any remark fails the check.
    local tree remarks status=0 units
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    for units in /lib/systemd/system /usr/lib/systemd/system; do
        [ -d "$units" ] && cp -an "$units/." "$tree/usr/lib/systemd/system/"
    done
    remarks=$(systemd-analyze verify --root="$tree" /usr/lib/systemd/system/orvena-viewer.service 2>&1) || status=$?
    # The confinement keeps the exposure that systemd rates at PACKAGE_MAX_EXPOSURE or lower.
    local security security_status=0
    security=$(systemd-analyze security --offline=true --threshold="$PACKAGE_MAX_EXPOSURE" \
        "$tree/usr/lib/systemd/system/orvena-viewer.service" 2>&1) || security_status=$?
    rm -rf "$tree"
    if ((status)) || [ -n "$remarks" ]; then
        echo "systemd-analyze verify rejects the unit:" >&2
        echo "$remarks" >&2
        return 1
    fi
    echo "systemd-analyze verify accepts orvena-viewer.service."
    if ((security_status)); then
        echo "$security" >&2
        echo "The unit is less confined than an exposure of $((PACKAGE_MAX_EXPOSURE / 10)).$((PACKAGE_MAX_EXPOSURE % 10)) allows." >&2
        return 1
    fi
    grep -F 'Overall exposure level' <<<"$security"
    package_check_depends "$deb" "$arch"
    echo "Package: $deb"
}

# package_names: the package names of a Depends field on standard input, one a line.
package_names() {
    sed -e 's/^shlibs:Depends=//' -e 's/([^)]*)//g' -e 's/[,|]/ /g' | tr -s ' ' '\n'
}

# package_check_depends deb arch: on the build machine's own architecture, checks that the
# package depends on every package whose libraries dpkg-shlibdeps finds the program linking.
package_check_depends() {
    local deb=$1 arch=$2
    [ "$arch" = "$(dpkg --print-architecture)" ] || return 0
    local work needed depends name missing=()
    work=$(mktemp -d)
    mkdir "$work/debian"
    : >"$work/debian/control"
    dpkg-deb -x "$deb" "$work/root"
    needed=$(cd "$work" && dpkg-shlibdeps -O root/usr/bin/orvena-viewer 2>/dev/null)
    rm -rf "$work"
    depends=$(dpkg-deb --field "$deb" Depends | package_names)
    for name in $(package_names <<<"$needed"); do
        grep -qxF -- "$name" <<<"$depends" || missing+=("$name")
    done
    if ((${#missing[@]})); then
        echo "The package does not depend on ${missing[*]}, which the program links ($needed)." >&2
        return 1
    fi
    echo "Depends covers what the program links: $needed"
}

package_main() {
    local arches=("$@") arch
    ((${#arches[@]})) || arches=(armhf "$(dpkg --print-architecture)")
    install_packages cmake make dpkg-dev systemd
    for arch in "${arches[@]}"; do
        package_build "$arch"
        package_make "$arch"
    done
}

package_main "$@"
