#!/usr/bin/env bash
# Installs the board's package as the venue does and checks the installed service.
#   ./dev.sh test-install [amd64]
# builds the package as ./dev.sh package does, boots a minimal Debian 12 with systemd in a
# container (systemd-nspawn), installs the package there with apt as the README tells the
# operator, reboots, and checks the user, the unit, the restart after a crash, the settings,
# the orderly stop, apt remove and apt purge.
#
# The Debian root is made once with debootstrap from the archive that this machine's own apt
# sources name, and kept in build-install/ (delete the folder to make it again); the packages
# apt downloads are kept there too. Each run boots a copy of it, deleted at the end.
#
# Exit status: 0 every check passed; 1 a check failed; 2 wrong use; 77 this machine cannot
# boot a container (no root, or no privileges to make namespaces): nothing was checked.
set -euo pipefail
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# shellcheck source=scripts/common.sh
source "$ROOT/scripts/common.sh"

INSTALL_DIR=${INSTALL_DIR:-$ROOT/build-install}
INSTALL_SUITE=bookworm
INSTALL_CANNOT_BOOT=77
# A minimal Debian that boots with systemd, plus udev, which every board has and which makes the
# render and input groups of the display and the keyboard.
INSTALL_ROOT_PACKAGES=systemd,systemd-sysv,dbus,udev
# How long the container may take to boot, and apt to install, in seconds.
INSTALL_BOOT_TIMEOUT=${INSTALL_BOOT_TIMEOUT:-180}
INSTALL_APT_TIMEOUT=${INSTALL_APT_TIMEOUT:-900}
# How long the board may take to show its content in the container (software drawing, a busy
# machine), in seconds.
INSTALL_LOG_TIMEOUT=${INSTALL_LOG_TIMEOUT:-120}

PACKAGE=orvena-viewer
USER_NAME=orvena-viewer
HOME_DIR=/var/lib/orvena-viewer
UNIT=orvena-viewer.service
PROGRAM=/usr/bin/orvena-viewer
SETTINGS_DIR=$HOME_DIR/.config/ORVENA
SETTINGS_FILE=$SETTINGS_DIR/ORVENAViewer.conf
# The groups the README promises (display, render nodes, keyboard and pointer).
DOCUMENTED_GROUPS=(video render input)
# A setting changed by the test and the line with which the restarted board shows it in effect.
CHANGED_ROW_HEIGHT=42
ROW_HEIGHT_LOG="# rows: [0-9]+  rowHeight: $CHANGED_ROW_HEIGHT  "

# The container has no display and no console of its own: for the test only, the board draws
# offscreen with the software renderer, reads no console, and gets a network of its own (only
# loopback) so that it neither hears nor answers the programs on this machine's network.
TEST_DROPIN='# Added by the installation test, never part of the package.
[Service]
Environment=QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
StandardInput=null
TTYPath=
TTYReset=no
TTYVHangup=no
PrivateNetwork=yes
'

SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo -n)
_sudo() { "${SUDO[@]}" "$@"; }

# install_archive: the Debian archive that this machine's apt sources use for the suite, from
# one-line lists (sources.list, *.list) or deb822 files (*.sources). Empty when none.
install_archive() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v suite="$INSTALL_SUITE" '
            $1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                          if ($(i + 1) == suite) { print $i; exit } }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v suite="$INSTALL_SUITE" '
            function flush() { if (deb && enabled && uris != "" && (" " suites " ") ~ (" " suite " ")) { split(uris, u, " "); print u[1]; found = 1 }
                               deb = 0; enabled = 1; uris = ""; suites = "" }
            BEGIN { enabled = 1 }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); if (found) exit; next }
            tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
            tolower($1) == "uris:" { $1 = ""; uris = $0 }
            tolower($1) == "suites:" { $1 = ""; suites = $0 }
            tolower($1) == "enabled:" { enabled = (tolower($2) != "no") }
            END { if (!found) flush() }' "$file"
    done | head -n 1
}

# install_can_boot: whether this machine lets us make the namespaces a booted container needs.
install_can_boot() {
    if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
        echo "Booting a container needs root, and sudo asks for a password here."
        return 1
    fi
    # Root of a user namespace (an unprivileged container) can neither copy the root's device
    # files nor boot it.
    # shellcheck disable=SC2016 # awk's own fields
    if ! _sudo awk '$1 == 0 && $2 == 0 && $3 == 4294967295 { full = 1 } END { exit !full }' /proc/self/uid_map; then
        echo "This shell's root is that of a user namespace (an unprivileged container)."
        return 1
    fi
    if ! _sudo unshare --mount --pid --uts --ipc --fork true 2>/dev/null; then
        echo "This machine does not let root make mount and process namespaces (an unprivileged container?)."
        return 1
    fi
    if [ ! -d /sys/fs/cgroup ] || ! _sudo test -w /sys/fs/cgroup/unified -o -w /sys/fs/cgroup/cgroup.procs -o -w /sys/fs/cgroup/systemd; then
        echo "This machine gives no writable control groups for a container's systemd."
        return 1
    fi
}

# --- the Debian root, made once ------------------------------------------------------------

# install_make_root arch: makes INSTALL_DIR/<suite>-<arch>/root when it is missing.
install_make_root() {
    local arch=$1 dir=$INSTALL_DIR/$INSTALL_SUITE-$1
    ROOTFS=$dir/root
    ARCHIVES=$dir/apt-archives
    mkdir -p "$ARCHIVES/partial"
    # Made again when the list of its packages changes.
    [ -d "$ROOTFS" ] && [ "$(cat "$dir/root.done" 2>/dev/null)" = "$INSTALL_ROOT_PACKAGES" ] && return 0
    local archive
    archive=$(install_archive)
    if [ -z "$archive" ]; then
        echo "No '$INSTALL_SUITE' archive in this machine's apt sources (/etc/apt/sources.list, /etc/apt/sources.list.d)." >&2
        return 1
    fi
    echo "Making a minimal Debian $INSTALL_SUITE ($arch) with systemd in $ROOTFS from $archive"
    _sudo rm -rf "$dir/root.new" "$ROOTFS" "$dir/root.done"
    _MADE_ROOT=$dir/root.new
    _sudo debootstrap --variant=minbase --arch="$arch" --include="$INSTALL_ROOT_PACKAGES" \
        "$INSTALL_SUITE" "$dir/root.new" "$archive"
    # Nothing in the container may reach the network by itself: no periodic apt runs.
    local timer
    for timer in apt-daily.timer apt-daily-upgrade.timer; do
        _sudo ln -sfn /dev/null "$dir/root.new/etc/systemd/system/$timer"
    done
    _sudo mv "$dir/root.new" "$ROOTFS"
    _MADE_ROOT=
    echo "$INSTALL_ROOT_PACKAGES" >"$dir/root.done"
}

# --- the booted container --------------------------------------------------------------------

RUN_DIR=
NSPAWN_PID=
LEADER=
_MADE_ROOT=

# find_leader: sets LEADER to the container's systemd, a child of systemd-nspawn (or of the
# systemd-nspawn that sudo started) in another process namespace.
find_leader() {
    local child ours parents
    ours=$(readlink /proc/self/ns/pid)
    parents=$NSPAWN_PID,$(pgrep -d, -x systemd-nspawn -P "$NSPAWN_PID" || echo 0)
    for child in $(pgrep -x systemd -P "$parents" || true); do
        if [ "$(_sudo readlink "/proc/$child/ns/pid")" != "$ours" ]; then
            LEADER=$child
            return 0
        fi
    done
    return 1
}

# install_boot: boots RUN_DIR in a container and waits until its systemd has finished booting.
install_boot() {
    local log=$INSTALL_DIR/container.log
    echo "Booting the container (console: $log)"
    # Started directly (not through a function, which would run in a subshell of its own), so
    # that $! is systemd-nspawn itself, or sudo right above it.
    "${SUDO[@]}" systemd-nspawn --directory="$RUN_DIR" --boot --register=no --keep-unit \
        --machine="orvena-install-$$" --console=pipe \
        --bind="$ARCHIVES:/var/cache/apt/archives" </dev/null >>"$log" 2>&1 &
    NSPAWN_PID=$!
    LEADER=
    local waited=0
    while ! find_leader; do
        if ! alive "$NSPAWN_PID" || ((waited >= INSTALL_BOOT_TIMEOUT * 5)); then
            echo "The container did not start; its console:" >&2
            tail -n 30 "$log" >&2
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
    # Its manager takes requests once its private socket is there.
    while ! in_container test -S /run/systemd/private 2>/dev/null; do
        if ! alive "$NSPAWN_PID" || ((waited >= INSTALL_BOOT_TIMEOUT * 5)); then
            echo "The container's systemd never came up; its console:" >&2
            tail -n 30 "$log" >&2
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
    local state
    state=$(in_container timeout "$INSTALL_BOOT_TIMEOUT" systemctl is-system-running --wait || true)
    case "$state" in
    running) ;;
    degraded)
        echo "The container booted with failed units (not the board's concern):"
        in_container systemctl --failed --no-legend || true
        ;;
    *)
        echo "The container did not finish booting (state: '$state'); its console:" >&2
        tail -n 30 "$log" >&2
        return 1
        ;;
    esac
}

# in_container command...: runs the command as root inside the booted container. It runs in
# the background and is waited for, so that an interruption reaches the cleanup at once
# instead of after the command (stdin stays the caller's).
in_container() {
    "${SUDO[@]}" nsenter --target="$LEADER" --all -- /usr/bin/env -i \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb \
        DEBIAN_FRONTEND=noninteractive "$@" <&0 &
    wait $!
}

# alive pid: whether the process runs (a process that ended but was not yet waited for does not).
alive() { [ -d "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# install_poweroff: shuts the container down, ending its processes; kills it if it will not go.
install_poweroff() {
    [ -n "$NSPAWN_PID" ] || return 0
    [ -n "$LEADER" ] || find_leader || true
    if alive "$NSPAWN_PID" && [ -n "$LEADER" ]; then
        in_container systemctl poweroff >/dev/null 2>&1 || true
        local waited=0
        while alive "$NSPAWN_PID" && ((waited < 150)); do
            sleep 0.2
            waited=$((waited + 1))
        done
    fi
    if alive "$NSPAWN_PID"; then
        # Killing the container's first process ends every process in the container, and
        # systemd-nspawn with it.
        echo "The container did not power off; killing it."
        [ -z "$LEADER" ] || _sudo kill -KILL "$LEADER" 2>/dev/null || true
        local waited=0
        while alive "$NSPAWN_PID" && ((waited < 50)); do
            sleep 0.2
            waited=$((waited + 1))
        done
        ! alive "$NSPAWN_PID" || _sudo kill -KILL "$NSPAWN_PID" 2>/dev/null || true
    fi
    wait "$NSPAWN_PID" 2>/dev/null || true
    NSPAWN_PID=
    LEADER=
}

# install_unmount_below dir: unmounts whatever is still mounted at or below dir, deepest first.
install_unmount_below() {
    local dir=$1 mount
    [ -n "$dir" ] || return 0
    awk -v dir="$dir" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r |
        while read -r mount; do
            _sudo umount -l "$mount" 2>/dev/null || true
        done
}

install_cleanup() {
    local status=$?
    set +e
    trap - EXIT INT TERM
    install_poweroff
    install_unmount_below "$RUN_DIR"
    install_unmount_below "$_MADE_ROOT"
    [ -n "$RUN_DIR" ] && _sudo rm -rf --one-file-system "$RUN_DIR"
    [ -n "$_MADE_ROOT" ] && _sudo rm -rf --one-file-system "$_MADE_ROOT"
    exit "$status"
}

# --- checks ---------------------------------------------------------------------------------

FAILED=()

ok() { echo "ok: $*"; }
failed() {
    echo "FAILED: $*" >&2
    FAILED+=("$1")
}

# check_that good bad command...: reports good when the command succeeds, bad otherwise.
check_that() {
    local good=$1 bad=$2
    shift 2
    if "$@"; then ok "$good"; else failed "$bad"; fi
}

# board_pid: the main process of the board's unit in the container (0 when none).
board_pid() { in_container systemctl show --property=MainPID --value "$UNIT"; }

# board_log pid: what that process of the board printed.
board_log() { in_container journalctl --no-pager --output=cat "_PID=$1" || true; }

# wait_for seconds command...: runs the command every 0.2 s until it succeeds or the time is up.
wait_for() {
    local tenths=$(($1 * 5)) i=0
    shift
    until "$@"; do
        ((++i < tenths)) || return 1
        sleep 0.2
    done
}

board_running() {
    local pid
    pid=$(board_pid)
    [ "$pid" != 0 ] && [ "$(in_container readlink "/proc/$pid/exe" 2>/dev/null)" = "$PROGRAM" ]
}

check_user() {
    local groups missing=() group
    if ! groups=$(in_container id -nG "$USER_NAME" 2>/dev/null); then
        failed "the user $USER_NAME does not exist"
        return
    fi
    in_container getent group "$USER_NAME" >/dev/null || missing+=("$USER_NAME (its own group)")
    for group in "${DOCUMENTED_GROUPS[@]}"; do
        grep -qw -- "$group" <<<"$groups" || missing+=("$group")
    done
    if ((${#missing[@]})); then
        failed "the user $USER_NAME is in the groups '$groups', not in ${missing[*]}"
    else
        ok "the user $USER_NAME exists, in its own group and in ${DOCUMENTED_GROUPS[*]} ($groups)"
    fi
    local home
    home=$(in_container getent passwd "$USER_NAME" | cut -d: -f6)
    check_that "its home is $HOME_DIR" "its home is '$home', not $HOME_DIR" [ "$home" = "$HOME_DIR" ]
}

check_unit_running() {
    local enabled active pid uid user_uid
    enabled=$(in_container systemctl is-enabled "$UNIT" 2>/dev/null || true)
    check_that "$UNIT is enabled" "$UNIT is '$enabled', not enabled" [ "$enabled" = enabled ]
    if wait_for 30 board_running; then
        active=$(in_container systemctl is-active "$UNIT" || true)
        check_that "$UNIT is active after boot" "$UNIT is '$active', not active" [ "$active" = active ]
    else
        failed "$UNIT has no running $PROGRAM after boot"
        in_container systemctl status --no-pager "$UNIT" >&2 || true
        return
    fi
    pid=$(board_pid)
    # shellcheck disable=SC2016 # awk's own fields
    uid=$(in_container awk '/^Uid:/ { print $2 }' "/proc/$pid/status")
    user_uid=$(in_container id -u "$USER_NAME")
    check_that "the board runs as $USER_NAME (uid $uid)" \
        "the board runs as uid $uid, not as $USER_NAME ($user_uid)" [ "$uid" = "$user_uid" ]
}

# The board's log shows that it drew its content: the scroll decision line of the list.
board_showed() { board_log "$1" | grep -qE -- "$2"; }

# The confinement of the unit is in force for the running board: no way to new privileges, no
# capabilities, a system-call filter, a read-only system, the memory limit.
check_confined() {
    local pid status missing=()
    pid=$(board_pid)
    status=$(in_container cat "/proc/$pid/status")
    grep -qE '^NoNewPrivs:\s+1$' <<<"$status" || missing+=("no new privileges")
    grep -qE '^CapBnd:\s+0+$' <<<"$status" || missing+=("an empty capability bounding set")
    grep -qE '^Seccomp:\s+2$' <<<"$status" || missing+=("a system-call filter")
    in_container nsenter --target="$pid" --mount -- sh -c 'touch /usr/.written-by-test' 2>/dev/null &&
        missing+=("a read-only /usr")
    local memory_max
    memory_max=$(in_container systemctl show --property=MemoryMax --value "$UNIT")
    [ "$memory_max" != infinity ] || missing+=("a memory limit")
    if ((${#missing[@]})); then
        failed "the running board lacks $(IFS=,; echo "${missing[*]}")"
    else
        ok "the board runs confined (no new privileges, no capabilities, system-call filter, read-only system, memory limit of $((memory_max / 1048576)) MB)"
    fi
}

check_settings() {
    local pid uid gid
    pid=$(board_pid)
    uid=$(in_container id -u "$USER_NAME")
    gid=$(in_container id -g "$USER_NAME")
    # Written inside the board's own view of the file system (its mount namespace, where the
    # system is read-only) and as its user, the way its settings store does: into a new file
    # beside the old one, then renamed over it.
    if ! in_container nsenter --target="$pid" --mount --setuid="$uid" --setgid="$gid" -- /bin/sh -ec "
        mkdir -p '$SETTINGS_DIR'
        printf '[General]\\nrowHeight=$CHANGED_ROW_HEIGHT\\n' >'$SETTINGS_FILE.new'
        mv '$SETTINGS_FILE.new' '$SETTINGS_FILE'"; then
        failed "the board's user cannot write $SETTINGS_FILE from within the running board's view"
        return
    fi
    if in_container grep -qx "rowHeight=$CHANGED_ROW_HEIGHT" "$SETTINGS_FILE" 2>/dev/null; then
        ok "a setting changed in the running board's view lands in $SETTINGS_FILE"
    else
        failed "the changed setting is not in $SETTINGS_FILE"
    fi
}

check_restart_after_kill() {
    local old new started=$SECONDS
    old=$(board_pid)
    in_container kill -KILL "$old"
    restarted() {
        new=$(board_pid)
        [ "$new" != 0 ] && [ "$new" != "$old" ] && board_running
    }
    if wait_for 10 restarted; then
        ok "after kill -9 the board runs again within 10 s ($((SECONDS - started)) s, pid $old -> $new)"
    else
        failed "after kill -9 of pid $old the board is not running again within 10 s"
        in_container systemctl status --no-pager "$UNIT" >&2 || true
        return
    fi
    if wait_for "$INSTALL_LOG_TIMEOUT" board_showed "$new" "$ROW_HEIGHT_LOG"; then
        ok "the restarted board reads the changed setting from its store (rowHeight $CHANGED_ROW_HEIGHT)"
    else
        failed "the restarted board's log never shows rowHeight $CHANGED_ROW_HEIGHT"
        board_log "$new" | tail -n 20 >&2
    fi
}

check_stop() {
    local pid start elapsed code status
    pid=$(board_pid)
    start=$(date +%s%N)
    in_container timeout 30 systemctl stop "$UNIT" || true
    elapsed=$((($(date +%s%N) - start) / 1000000))
    if ((elapsed <= 5000)) && ! in_container test -d "/proc/$pid"; then
        ok "systemctl stop ended the board within 5 s (${elapsed} ms)"
    else
        failed "systemctl stop took ${elapsed} ms (more than 5 s) to end the board"
    fi
    # CLD_EXITED is 1, CLD_KILLED 2: a board ended by its signal shows code 2 and status 15.
    code=$(in_container systemctl show --property=ExecMainCode --value "$UNIT")
    status=$(in_container systemctl show --property=ExecMainStatus --value "$UNIT")
    if [ "$code" = 1 ] && [ "$status" = 0 ]; then
        ok "the board shut down by itself on SIGTERM, exit status 0"
    elif [ "$code" = 1 ]; then
        failed "the board ended on SIGTERM with exit status $status, not 0"
    else
        failed "the board was killed by signal $status instead of shutting down in order"
    fi
    board_log "$pid" | tail -n 5
}

program_gone() { ! in_container test -e "$PROGRAM"; }

check_remove() {
    in_container timeout "$INSTALL_APT_TIMEOUT" apt-get remove -y -q "$PACKAGE" >/dev/null
    if in_container test -f "$SETTINGS_FILE"; then
        ok "apt remove keeps the settings ($SETTINGS_FILE)"
    else
        failed "apt remove deleted the settings"
    fi
    check_that "apt remove removes $PROGRAM" "apt remove left $PROGRAM" program_gone
    if in_container timeout "$INSTALL_APT_TIMEOUT" apt-get purge -y -q "$PACKAGE" >/dev/null &&
        ! in_container test -e "$HOME_DIR"; then
        ok "apt purge deletes the settings ($HOME_DIR is gone)"
    else
        failed "apt purge left $HOME_DIR"
    fi
}

# --- main -----------------------------------------------------------------------------------

install_main() {
    local arch=${1:-$(dpkg --print-architecture)}
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
        echo "test-install boots packages of this machine's own architecture only ($(dpkg --print-architecture)); see the README." >&2
        exit 2
    fi
    local started=$SECONDS times=() mark
    local reason
    if ! reason=$(install_can_boot); then
        echo "$reason" >&2
        echo "test-install: this machine cannot boot a container; nothing was checked (exit status $INSTALL_CANNOT_BOOT)." >&2
        exit "$INSTALL_CANNOT_BOOT"
    fi
    install_packages debootstrap systemd-container util-linux procps

    mark=$SECONDS
    bash "$ROOT/scripts/package.sh" "$arch"
    times+=("package $((SECONDS - mark))s")
    local deb
    deb=$(find "${PACKAGE_DIR:-$ROOT/build-package}" -maxdepth 1 -name "orvena-viewer_*_$arch.deb" -print -quit)

    trap install_cleanup EXIT
    trap 'exit 1' INT TERM
    mkdir -p "$INSTALL_DIR"
    mark=$SECONDS
    install_make_root "$arch"
    times+=("debian root $((SECONDS - mark))s")

    mark=$SECONDS
    RUN_DIR=$INSTALL_DIR/run-$$
    _sudo cp -a --reflink=auto "$ROOTFS" "$RUN_DIR"
    # Speed only, in the throw-away copy: dpkg does not wait for the disk after every file, and
    # apt keeps what it downloads (in the cache folder bound from build-install/).
    echo force-unsafe-io | _sudo tee "$RUN_DIR/etc/dpkg/dpkg.cfg.d/test-install-unsafe-io" >/dev/null
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' |
        _sudo tee "$RUN_DIR/etc/apt/apt.conf.d/test-install-keep-downloads" >/dev/null
    _sudo mkdir -p "$RUN_DIR/etc/systemd/system/$UNIT.d"
    printf '%s' "$TEST_DROPIN" | _sudo tee "$RUN_DIR/etc/systemd/system/$UNIT.d/test-display.conf" >/dev/null
    : >"$INSTALL_DIR/container.log"
    install_boot
    times+=("boot $((SECONDS - mark))s")

    # As the README tells the operator: the package into /tmp, apt install, reboot.
    mark=$SECONDS
    local name=${deb##*/}
    in_container sh -c "cat >/tmp/$name" <"$deb"
    in_container timeout "$INSTALL_APT_TIMEOUT" apt-get update -q
    # Not in a pipe: an interruption must reach the cleanup while apt runs.
    if ! in_container timeout "$INSTALL_APT_TIMEOUT" apt install -y -q "/tmp/$name"; then
        failed "apt install /tmp/$name"
        exit 1
    fi
    ok "apt install /tmp/$name"
    times+=("apt install $((SECONDS - mark))s")
    mark=$SECONDS
    install_poweroff
    install_boot
    times+=("reboot $((SECONDS - mark))s")

    mark=$SECONDS
    check_user
    check_unit_running
    if board_running; then
        check_confined
        check_settings
        check_restart_after_kill
        check_stop
    fi
    check_remove
    times+=("checks $((SECONDS - mark))s")
    install_poweroff

    local IFS=,
    echo "test-install took $((SECONDS - started))s (${times[*]})."
    if ((${#FAILED[@]})); then
        echo "test-install: ${#FAILED[@]} check(s) failed:" >&2
        printf '  %s\n' "${FAILED[@]}" >&2
        exit 1
    fi
    echo "test-install: every check passed."
}

install_main "$@"
