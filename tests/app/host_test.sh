#!/usr/bin/env bash
# The host as a user runs it: the content summary of the shipped demo set, fake-time frames, the
# ready line, a content load that fails, and usage on a bad option.
set -u
town=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The expected summary, one line a subsystem; the sheet count is that of the shipped sheet list
# (its rows after the name and type rows).
here=$(dirname "$0")
lookup="$here/../../content/StreamingAssets/Spreadsheets/Database_LookUp.csv"
sheets=$(( $(grep -c . "$lookup") - 2 ))
expected_summary=$(sed "s/@SHEETS@/$sheets/" "$here/town_summary.txt")
lines=$(grep -c . "$here/town_summary.txt")

# The summary, then the ready line, both without and with frames; no error is logged.
for args in "" "--frames 10 --dt 0.1"; do
    # shellcheck disable=SC2086
    out=$("$town" --data "$data" $args 2>"$data/err") || fail "town $args exited $?"
    summary=$(grep -A $((lines - 1)) '^content: sheets ' <<<"$out")
    [ "$summary" = "$expected_summary" ] || fail "town $args summary:
$summary"
    ! grep -q '^error: ' "$data/err" || fail "town $args logged errors: $(grep '^error: ' "$data/err")"
done
[ "$(tail -n 1 <<<"$out")" = "frames=10 time=1.000" ] || fail "last line: $(tail -n 1 <<<"$out")"

# Without the "Resources" row in the sheet list the content load fails.
cp -r "$(dirname "$0")/../../content" "$data/content"
sed -i '/^Resources,/d' "$data/content/StreamingAssets/Spreadsheets/Database_LookUp.csv"
out=$("$town" --content "$data/content" --data "$data" --frames 1 --dt 0.1 2>"$data/err")
rc=$?
[ $rc -eq 1 ] || fail "a content load without Resources exited $rc, not 1"
grep -q '^Content load failed: ' "$data/err" || fail "no failure line on stderr: $(cat "$data/err")"
! grep -q 'town: ready' <<<"$out" || fail "ready after a failed content load"

"$town" --data "$data" --bogus >/dev/null 2>"$data/err"
rc=$?
[ $rc -eq 2 ] || fail "--bogus exited $rc, not 2"
grep -q '^usage: town' "$data/err" || fail "no usage on stderr"

echo 'not json' >"$data/bad.json"
"$town" --data "$data" --frames 1 --dt 0.1 --input "$data/bad.json" >/dev/null 2>&1 && fail "a malformed input script was accepted"
echo ok
