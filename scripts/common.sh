# Shared by dev.sh and the scripts it runs: package installation and the build.
# Sourced, not run; expects ROOT to be the repository root.

BUILD=${BUILD_DIR:-$ROOT/build}

# What the board needs to build, run and be tested on a fresh Debian machine.
BASE_PACKAGES=(
    cmake g++ make pkg-config
    qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-dialogs
    qml-module-qtquick-controls qml-module-qtqml-models2 qml-module-qttest
    qml-module-qt-labs-folderlistmodel qml-module-qt-labs-settings
    fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick iproute2 util-linux procps
)

# install_packages pkg...: apt-get installs whichever of them is missing.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build [cmake args...]: configures $BUILD and builds everything in it.
configure_and_build() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
    cmake --build "$BUILD" -j"$(nproc)"
}
