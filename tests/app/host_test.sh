#!/usr/bin/env bash
# The host as a user runs it: fake-time frames, the ready line, and usage on a bad option.
set -u
town=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$town" --data "$data" --frames 10 --dt 0.1) || fail "town --frames 10 --dt 0.1 exited $?"
grep -qx 'town: ready' <<<"$out" || fail "no ready line in: $out"
[ "$(tail -n 1 <<<"$out")" = "frames=10 time=1.000" ] || fail "last line: $(tail -n 1 <<<"$out")"

"$town" --data "$data" --bogus >/dev/null 2>"$data/err"
rc=$?
[ $rc -eq 2 ] || fail "--bogus exited $rc, not 2"
grep -q '^usage: town' "$data/err" || fail "no usage on stderr"

echo 'not json' >"$data/bad.json"
"$town" --data "$data" --frames 1 --dt 0.1 --input "$data/bad.json" >/dev/null 2>&1 && fail "a malformed input script was accepted"
echo ok
