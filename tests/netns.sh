#!/bin/sh
# Runs COMMAND in a network namespace of its own in which only the loopback interface
# exists, up. Tests that use fixed ports, cut links or change the network run this way, so
# they never touch the machine's network. As root the namespace is made directly; otherwise,
# or when root lacks the capability (a container), inside a user namespace in which the
# caller is root. ORVENA_TEST_NETNS is set inside, so a program can tell where it runs.
#
# Usage: netns.sh COMMAND [ARGUMENT...]
set -eu
[ "$#" -gt 0 ] || { echo "usage: netns.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
export ORVENA_TEST_NETNS=1
flag=-rn
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
    flag=-n
fi
exec unshare "$flag" sh -c '
    ip link set lo up || { echo "cannot bring loopback up in the test network namespace" >&2; exit 1; }
    exec "$@"' netns.sh "$@"
