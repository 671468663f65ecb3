#!/usr/bin/env bash
# The host playing in a window on a virtual display: 120 frames on fake time, a scripted mouse tap
# that reaches the engine's input as a touch (through the window's own events), a drag with the
# mouse that pans the world camera and a wheel turn that zooms it in, the in-game music started
# once and looping on the null audio output (--mute), and a clean exit; then the HUD drawn over
# the town in the window, and a click on the demo house selecting it, one beside it deselecting.
set -u
town=$1
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The software rasterizer on the calling thread (see golden_test.sh).
export LP_NUM_THREADS=0
fail() { echo "FAIL: $*"; exit 1; }
here=$(dirname "$0")
# The clicks that take the start dialogs away (the daily bonus, the seasonal games and the
# welcome chat, by 9.6 s), then the input script FILE with its times 11 s later, past the
# tutorial's own press: written over FILE.
after_start() {
    python3 - "$here/window_start.json" "$1" <<'PY' || fail "no input script $1"
import json, sys
start = json.load(open(sys.argv[1]))
events = [dict(e, time=round(e["time"] + 11.0, 2)) for e in json.load(open(sys.argv[2]))]
json.dump(start + events, open(sys.argv[2], "w"))
PY
}

# The tap, a drag of 100 pixels to the right, then three wheel steps away from the user.
{
    echo '[{"time": 0.5, "mouse": "down", "button": 0, "x": 200, "y": 150},'
    echo ' {"time": 0.7, "mouse": "up", "button": 0, "x": 200, "y": 150},'
    echo ' {"time": 1.0, "mouse": "down", "button": 0, "x": 150, "y": 150},'
    for step in $(seq 1 10); do
        echo " {\"time\": $(printf '1.%02d' $((step * 5))), \"mouse\": \"move\", \"x\": $((150 + step * 10)), \"y\": 150},"
    done
    echo ' {"time": 2.0, "mouse": "up", "button": 0, "x": 250, "y": 150},'
    echo ' {"time": 3.0, "mouse": "wheel", "steps": 3, "x": 200, "y": 150}]'
} >"$data/input.json"
after_start "$data/input.json"
out=$(xvfb-run -a -s "-screen 0 800x600x24" "$town" --play --data "$data" --window --mute --size 400x300 \
    --frames 340 --dt 0.05 --input "$data/input.json" 2>"$data/err")
rc=$?
[ $rc -eq 0 ] || fail "the window run exited $rc: $(tail -n 3 "$data/err")"
grep -q '^frames=340 ' <<<"$out" || fail "not 340 frames: $(tail -n 3 <<<"$out")"
# Thirteen clicks for the start dialogs; one finger for the tap and one for the drag, two for the
# wheel's pinch.
grep -q '^touches began=17$' <<<"$out" || fail "the start clicks, tap, drag and wheel did not arrive as seventeen touches: $(tail -n 3 <<<"$out")"
# The camera starts at (-63.71, -63.71, 150.00) with size 150: the drag moved it, the wheel
# brought it closer.
camera=$(grep '^camera: ' <<<"$out")
[[ $camera =~ ^camera:\ AtRest\ position\ \((-?[0-9.]+),\ (-?[0-9.]+),\ 150.00\)\ size\ ([0-9.]+)$ ]] ||
    fail "no camera at rest: $camera"
[ "${BASH_REMATCH[1]}, ${BASH_REMATCH[2]}" != "-63.71, -63.71" ] || fail "the drag did not move the camera: $camera"
awk -v size="${BASH_REMATCH[3]}" 'BEGIN { exit !(size < 150) }' || fail "the wheel did not zoom in: $camera"
# The music: the in-game track, started once, looping.
music=$(grep -c '^audio: start [0-9]* "Sound/Music/InGame" .* loop$' <<<"$out")
[ "$music" -eq 1 ] || fail "the in-game music did not start once: $(grep '^audio: ' <<<"$out")"
# The HUD lies over the town in the window: the goods column and the coin of the soft-currency
# bar cover the grass there (the screenshot is the window's last frame).
echo '[]' >"$data/hud.json"
after_start "$data/hud.json"
xvfb-run -a -s "-screen 0 800x600x24" "$town" --play --data "$data/hud" --window --size 400x300 \
    --frames 240 --dt 0.05 --input "$data/hud.json" --screenshot "$data/hud.png" >/dev/null 2>"$data/hud_err" ||
    fail "the HUD run failed: $(tail -n 3 "$data/hud_err")"
python3 - "$data/hud.png" <<'PY' || fail "the HUD is not drawn in the window"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IHDR":
        w, h, _, ctype = struct.unpack(">IIBB", data[pos + 8:pos + 18])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
bpp, raw, rows = (4 if ctype == 6 else 3), zlib.decompress(idat), []
prev = bytearray(w * bpp)
for y in range(h):
    start = y * (w * bpp + 1)
    f, line = raw[start], bytearray(raw[start + 1:start + 1 + w * bpp])
    for i in range(len(line)):
        a, b = (line[i - bpp] if i >= bpp else 0), prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        paeth = a if abs(p - a) <= min(abs(p - b), abs(p - c)) else (b if abs(p - b) <= abs(p - c) else c)
        line[i] = (line[i] + [0, a, b, (a + b) // 2, paeth][f]) & 255
    rows.append(line)
    prev = line
pixel = lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
grass = pixel(10, 10)
sys.exit(0 if pixel(382, 105) != grass and pixel(150, 49) != grass else 1)
PY
# A new user's clicks: the demo house selected with the mouse, then deselected by a click on the
# ground beside the town; the host names each mode it enters.
{
    echo '[{"time": 1.0, "mouse": "down", "button": 0, "x": 199, "y": 140},'
    echo ' {"time": 1.1, "mouse": "up", "button": 0, "x": 199, "y": 140},'
    echo ' {"time": 2.0, "mouse": "down", "button": 0, "x": 280, "y": 200},'
    echo ' {"time": 2.1, "mouse": "up", "button": 0, "x": 280, "y": 200}]'
} >"$data/click.json"
after_start "$data/click.json"
clicks=$(xvfb-run -a -s "-screen 0 800x600x24" "$town" --play --data "$data/click" --window --mute \
    --size 400x300 --frames 280 --dt 0.05 --input "$data/click.json" 2>"$data/click_err") ||
    fail "the click run failed: $(tail -n 3 "$data/click_err")"
modes=$(grep '^session: ' <<<"$clicks" | sed -n '/^session: Playing$/,$p' | tr '\n' ' ')
# The start dialogs' two visits (the bonus and the games, then the chat) come before the clicks.
[ "$modes" = "session: Playing session: ShowingDialog session: Playing session: ShowingDialog session: Playing session: SelectedPlaying session: Playing " ] ||
    fail "the clicks did not select the house and deselect it: $modes"
# No error at all, as in host_test.sh.
errors=$(grep '^error: ' "$data/err")
[ -z "$errors" ] || fail "the window run logged errors: $errors"
echo ok
