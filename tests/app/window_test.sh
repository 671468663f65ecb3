#!/usr/bin/env bash
# The host playing in a window on a virtual display: 120 frames, a scripted mouse tap that reaches the
# engine's input as a touch (through the window's own events), and a clean exit.
set -u
town=$1
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The software rasterizer on the calling thread (see golden_test.sh).
export LP_NUM_THREADS=0
fail() { echo "FAIL: $*"; exit 1; }

cat >"$data/tap.json" <<'JSON'
[{"time": 0.5, "mouse": "down", "button": 0, "x": 200, "y": 150},
 {"time": 0.7, "mouse": "up", "button": 0, "x": 200, "y": 150}]
JSON
out=$(xvfb-run -a -s "-screen 0 800x600x24" "$town" --play --data "$data" --window --size 400x300 \
    --frames 120 --input "$data/tap.json" 2>"$data/err")
rc=$?
[ $rc -eq 0 ] || fail "the window run exited $rc: $(tail -n 3 "$data/err")"
grep -q '^frames=120 ' <<<"$out" || fail "not 120 frames: $(tail -n 3 <<<"$out")"
grep -q '^touches began=1$' <<<"$out" || fail "the tap did not arrive as one touch: $(tail -n 3 <<<"$out")"
# No error at all, as in host_test.sh.
errors=$(grep '^error: ' "$data/err")
[ -z "$errors" ] || fail "the window run logged errors: $errors"
echo ok
