#!/usr/bin/env bash
# Debian's own package checker accepts the .deb: lintian finds no error and no
# warning, and none of the hardening or stripping notes a Release build must
# not earn. Tags the package knowingly carries are overridden inside the
# package itself (/usr/share/lintian/overrides/trimarble), never here.
# Usage: lintian.sh BUILD-DIR [hardened|unhardened]  (hardened when not given)
set -u
. "$(dirname "$0")/checks.sh"
build=$1
hardening=${2:-hardened}
if ! command -v lintian >/dev/null 2>&1; then
    # scripts/test installs it with the test packages; a skipped check proves nothing.
    fail "lintian is not installed (apt-get install lintian)"
    finish
fi
make_deb "$build"

# --display-info shows the notes too; --fail-on judges errors and warnings.
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
sed 's/^/  lintian: /' "$work/lintian.txt"
grep -v 'running with root privileges' "$work/lintian.err" | sed 's/^/  lintian (stderr): /'
check "lintian --fail-on error,warning accepts the package (exit status $status)" test "$status" -eq 0
printed() { grep -q -- "$1" "$work/lintian.txt"; }
lacks() { ! printed "$1"; }
check "lintian printed no error" lacks '^E: '
check "lintian printed no warning" lacks '^W: '

# Notes lintian only informs about, but which a hardened, stripped program
# never earns. Every package is stripped; only a hardened build's is hardened.
tags="binary-has-unneeded-section unstripped-binary-or-object"
if [ "$hardening" = hardened ]; then
    tags="$tags hardening-no-fortify-functions hardening-no-bindnow hardening-no-relro"
    tags="$tags hardening-no-pie hardening-no-stackprotector"
else
    echo "  (a $hardening build: its package is not held to the hardening notes)"
fi
for tag in $tags; do
    check "no $tag" lacks ": $tag"
done

# What the overrides accept, with their reasons, for whoever reads the log.
lintian --show-overrides "$deb" 2>/dev/null | grep -E '^(N|O): ' | sed 's/^/  accepted: /'
finish
