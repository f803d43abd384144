#!/usr/bin/env bash
# Cross build for the board (32-bit ARM, Debian armhf) and its checks under emulation.
#   ./dev.sh test-armhf    install what is missing, make the armhf sysroot, cross-build the
#                          program and the tests, run the tests that need no display under
#                          qemu, then start the armhf program under qemu and read its log.
#
# The machine's own packages are never replaced: installing Debian's armhf Qt through
# multiarch would drag the machine's native libraries (libc6, systemd, ...) to the versions of
# the armhf twins. The armhf packages are downloaded with a private apt state and unpacked
# into a sysroot folder under build-armhf/ instead; the compiler and qemu are native packages.
#
# Sourced by scripts/package.sh for the sysroot and the cross build (the checks then do not run).
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

ARMHF_DIR=${ARMHF_DIR:-$ROOT/build-armhf}
ARMHF_SYSROOT=$ARMHF_DIR/sysroot
ARMHF_BUILD=$ARMHF_DIR/build
ARMHF_QML_DIR=$ARMHF_SYSROOT/usr/lib/arm-linux-gnueabihf/qt5/qml

# Native programs: cross compiler, emulator, the host's moc and rcc, a JSON reader for ctest.
ARMHF_HOST_PACKAGES=(cmake make g++-arm-linux-gnueabihf qemu-user-static qtbase5-dev-tools jq util-linux)

# armhf packages of the sysroot: Qt and the same QML modules as the native build (taken from
# BASE_PACKAGES, so a module added there comes along). The C and C++ headers and start files are
# the cross compiler's own, which it takes before the sysroot's.
ARMHF_SYSROOT_PACKAGES=(qtbase5-dev qtdeclarative5-dev fonts-dejavu-core)
for _package in "${BASE_PACKAGES[@]}"; do
    [[ $_package == qml-module-* ]] && ARMHF_SYSROOT_PACKAGES+=("$_package")
done
unset _package

# How long the armhf program may take under qemu to show what it must show, in seconds.
ARMHF_PROGRAM_TIMEOUT=${ARMHF_PROGRAM_TIMEOUT:-120}

# Log lines the armhf program must print when started with the offscreen platform, as extended
# regular expressions: the main window drawn (the scene graph's frame timing, switched on below);
# in the program's own line format, the scroll decision over the demonstration content's 39 rows
# of the default 30 pixels once the list fills the 800 x 600 window below the 30-pixel header
# (570 pixels); and the board scrolling.
ARMHF_EXPECTED_LOG=(
    "Frame rendered with "
    "^DEBUG\\|[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}\\|\\(null\\),0\\|# rows: 39  rowHeight: 30  areaHeight: 570  surface: 1170$"
    "\\|It is NOT scrolling => go scroll !$"
)
# Texts it must not print: failed QML loads, missing modules, errors of any kind.
ARMHF_FORBIDDEN_LOG=(
    "failed to load component"
    "is not installed"
    "is not a type"
    "ReferenceError"
    "TypeError"
    "CRITICAL|"
    "FATAL|"
)

# Library functions through which a program starts other programs. User-mode qemu runs only the
# program it was given: a child would need the kernel to run ARM programs (binfmt_misc, which a
# container does not offer), and the emulated process creation misbehaves around it.
ARMHF_PROCESS_FUNCTIONS='QProcess|fork|vfork|execl|execlp|execle|execv|execve|execvp|execvpe|posix_spawn|posix_spawnp|system|popen'

_armhf_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# armhf_install_host_packages: installs the missing native packages, after checking with a
# simulation that this removes, upgrades or downgrades nothing already installed.
armhf_install_host_packages() {
    local missing=() p
    for p in "${ARMHF_HOST_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    echo "Installing: ${missing[*]}"
    _armhf_sudo "${apt[@]}" update -qq
    local plan changes
    plan=$("${apt[@]}" install -s --no-install-recommends "${missing[@]}")
    # "Remv name" removes; "Inst name [installed version]" replaces an installed package.
    changes=$(grep -E '^(Remv [^ ]+|Inst [^ ]+ \[)' <<<"$plan" || true)
    if [ -n "$changes" ]; then
        echo "Installing ${missing[*]} would change packages already installed:" >&2
        echo "$changes" >&2
        echo "Refusing: the native build must keep its own packages." >&2
        return 1
    fi
    DEBIAN_FRONTEND=noninteractive _armhf_sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# armhf_prepare_sysroot: downloads the armhf packages and their dependencies with an apt state of
# its own (the machine's apt configuration is only read) and unpacks them into ARMHF_SYSROOT.
# Kept as long as the package list is unchanged.
armhf_prepare_sysroot() {
    local stamp=$ARMHF_SYSROOT/.packages wanted
    wanted=$(printf '%s\n' "${ARMHF_SYSROOT_PACKAGES[@]}")
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
        return 0
    fi
    echo "Making the armhf sysroot in $ARMHF_SYSROOT"
    local state=$ARMHF_DIR/apt
    mkdir -p "$state/lists/partial" "$state/archives/partial"
    : >"$state/status"
    local apt=(apt-get -qq
        -o APT::Architecture=armhf -o APT::Architectures::=armhf
        -o Dir::State="$state" -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status"
        -o Dir::Cache="$state" -o Dir::Cache::Archives="$state/archives"
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update
    rm -f "$state"/archives/*.deb
    "${apt[@]}" install -y --download-only --no-install-recommends "${ARMHF_SYSROOT_PACKAGES[@]}"

    local tree=$ARMHF_SYSROOT.new deb
    rm -rf "$tree"
    # Merged /usr, as on the board: /lib, /bin and /sbin are links into /usr.
    mkdir -p "$tree/usr/bin" "$tree/usr/sbin" "$tree/usr/lib"
    ln -s usr/bin "$tree/bin"
    ln -s usr/sbin "$tree/sbin"
    ln -s usr/lib "$tree/lib"
    for deb in "$state"/archives/*.deb; do
        dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$tree" --keep-directory-symlink --no-same-owner
    done
    # The armhf Qt CMake files take moc and rcc from <prefix>/lib/qt5/bin: the host's own.
    local tool
    for tool in "$tree"/usr/lib/qt5/bin/*; do
        if [ -x "/usr/lib/qt5/bin/${tool##*/}" ]; then
            ln -sfn "/usr/lib/qt5/bin/${tool##*/}" "$tool"
        else
            rm -f "$tool"
        fi
    done
    echo "$wanted" >"$tree/.packages"
    rm -rf "$ARMHF_SYSROOT"
    mv "$tree" "$ARMHF_SYSROOT"
}

# armhf_configure_and_build dir [cmake args...]: cross-configures and builds dir.
armhf_configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-armhf.cmake" \
        -DORVENA_ARMHF_SYSROOT="$ARMHF_SYSROOT" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
    cmake --build "$dir" -j"$(nproc)"
}

# armhf_starts_programs executable: whether the armhf executable starts other programs (also
# when its imports cannot be read). The imports are read whole before they are searched: an
# early stop of the search would break the pipe and read as "no".
armhf_starts_programs() {
    local imports
    imports=$(arm-linux-gnueabihf-nm -D --undefined-only "$1") || return 0
    imports=$(awk '{ print $NF }' <<<"$imports" | sed 's/@.*//')
    grep -qE "^($ARMHF_PROCESS_FUNCTIONS)\$|QProcess" <<<"$imports"
}

# armhf_run_tests: runs under qemu every test that brings its own offscreen platform and starts
# no other program; the others stay with the native run.
armhf_run_tests() {
    local tests=() name executable pattern=""
    # Name and executable (the first word of the command inside the build tree, after qemu's).
    mapfile -t tests < <(cd "$ARMHF_BUILD" && ctest --show-only=json-v1 | jq -r --arg build "$ARMHF_BUILD/" '.tests[]
        | select(any(.properties[]?; .name == "ENVIRONMENT"
            and any(.value[]; . == "QT_QPA_PLATFORM=offscreen")))
        | [.name, ([.command[] | select(startswith($build))][0] // "")] | @tsv')
    for name in "${tests[@]}"; do
        executable=${name#*$'\t'}
        name=${name%%$'\t'*}
        if [ ! -f "$executable" ]; then
            echo "Not under qemu, as its program is not in the build tree: $name"
            continue
        fi
        if armhf_starts_programs "$executable"; then
            echo "Not under qemu, as it starts other programs: $name"
            continue
        fi
        pattern+="${pattern:+|}$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$name")"
    done
    if [ -z "$pattern" ]; then
        echo "No test runs without a display."
        return 0
    fi
    # A session of its own: nothing an emulated test signals can reach this script.
    (cd "$ARMHF_BUILD" && setsid --wait ctest --output-on-failure -R "^($pattern)\$")
}

# armhf_check_program: starts the armhf program under qemu with the offscreen platform, with
# settings in a folder of its own and no network, waits until its log shows every expected
# line, stops it, and checks the log.
armhf_check_program() {
    local log=$ARMHF_DIR/orvena-viewer.log home
    home=$(mktemp -d)
    local isolate=()
    unshare -n true 2>/dev/null && isolate=(unshare -n)
    echo "Starting the armhf program under qemu (log: $log)"
    env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" \
        timeout -k 5 $((ARMHF_PROGRAM_TIMEOUT + 10)) "${isolate[@]}" \
        qemu-arm-static -L "$ARMHF_SYSROOT" -E QML2_IMPORT_PATH="$ARMHF_QML_DIR" \
        "$ARMHF_BUILD/orvena-viewer" >"$log" 2>&1 &
    local pid=$! waited=0 missing=() line
    while :; do
        missing=()
        for line in "${ARMHF_EXPECTED_LOG[@]}"; do
            grep -qE -- "$line" "$log" || missing+=("$line")
        done
        ((${#missing[@]})) || break
        kill -0 "$pid" 2>/dev/null || break
        ((waited < ARMHF_PROGRAM_TIMEOUT)) || break
        sleep 1
        waited=$((waited + 1))
    done
    local ended=0
    kill -0 "$pid" 2>/dev/null || ended=1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"

    local failed=0
    if ((ended)); then
        echo "The armhf program ended by itself." >&2
        failed=1
    fi
    for line in "${missing[@]}"; do
        echo "Not in the armhf program's log after ${waited}s: '$line'" >&2
        failed=1
    done
    for line in "${ARMHF_FORBIDDEN_LOG[@]}"; do
        if grep -F -- "$line" "$log" >&2; then
            echo "The armhf program's log shows '$line'." >&2
            failed=1
        fi
    done
    if ((failed)); then
        echo "--- armhf program log (head) ---" >&2
        head -n 60 "$log" >&2
        return 1
    fi
    grep -E -- "\\|(# rows: |setScrollAreaHeight=|It is NOT scrolling)" "$log" || true
    echo "The armhf program loaded its main window and the demonstration content in ${waited}s."
}

# _armhf_timed command...: runs the command and notes how long it took in _armhf_times.
_armhf_times=()
_armhf_timed() {
    local mark=$SECONDS
    "$@"
    _armhf_times+=("${1#armhf_} $((SECONDS - mark))s")
}

armhf_main() {
    local started=$SECONDS
    _armhf_timed armhf_install_host_packages
    _armhf_timed armhf_prepare_sysroot
    _armhf_timed armhf_configure_and_build "$ARMHF_BUILD"
    _armhf_timed armhf_run_tests
    _armhf_timed armhf_check_program
    local IFS=,
    echo "test-armhf took $((SECONDS - started))s (${_armhf_times[*]})."
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    armhf_main "$@"
fi
