#!/usr/bin/env bash
# The host as a user runs it: with --play the start-up road to play, its loading labels, the
# summary of the content the game took over, the own town new and then as saved, fake-time
# frames, the game the loading saved to the peer, a content load that fails for good; without it
# the end-of-service screen, whose button quits; the help text, and usage on a bad option or
# value.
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
# A newcomer's run of the demo logs no error at all.
errors() { grep '^error: ' "$1"; }

# The road's states, a loading label a step, the play mode, the summary and the ready line, in
# this order, both without and with frames, and no error. The first run signs a new player in
# and plays the intro on the way, starts a new game and saves it on leaving; the second loads
# that one.
road_new="session: Authorizing
session: Movie
session: resolve_user
session: CheckPatching
session: GameStarting"
road_saved=$(grep -v '^session: Movie$' <<<"$road_new")
labels=""
for p in 4 9 13 18 22 27 31 36 40 45 50 54 59 63 68 72 77 81 86 90 95 100; do
    labels+="loading: $p%"$'\n'
done
for run in "new|--play|frames=0 time=0.000" "saved|--play --frames 20 --dt 0.1|frames=20 time=2.000"; do
    IFS='|' read -r game args last <<<"$run"
    road=$road_new
    [ "$game" = saved ] && road=$road_saved
    summary=$(sed -e "s/@SHEETS@/$sheets/" -e "s/@GAME@/$game/" "$here/town_summary.txt")
    expected="$road
${labels}session: Playing
$summary"
    # Frames after the start: the start dialogs show (the daily bonus first, and it stays: nobody
    # taps it).
    [ "$game" = saved ] && expected+=$'\n'"session: ShowingDialog"
    expected+=$'\n'"$last"
    # shellcheck disable=SC2086
    out=$("$town" --data "$data" $args 2>"$data/err") || fail "town $args exited $?: $(tail -n 3 "$data/err")"
    got=$(grep -v -E '^(content|data): /|^(store|bundle version|texture level|audio|camera): |^[A-Za-z]+: [0-9]+ files$' <<<"$out")
    [ "$got" = "$expected" ] || fail "town $args printed:
$(diff <(echo "$expected") <(echo "$got"))"
    ! errors "$data/err" || fail "town $args logged errors: $(errors "$data/err")"
    # The loading saved the new game to the peer, as the player's one game session.
    if [ "$game" = new ]; then
        [ "$(grep -c '"label": "game"' "$data/peer/peer-state.json")" -eq 1 ] || fail "the peer holds no single game session: $(grep -c '"label": "game"' "$data/peer/peer-state.json")"
        grep -q '"farm": {' "$data/peer/peer-state.json" || fail "the peer's game session holds no town"
    fi
done
# The peer's first new player.
[ -s "$data/Guest1/game.json" ] || fail "no game.json saved for the player: $(ls "$data")"

# A saved town on the device that is no game: the loading plays the copy the peer keeps, and the
# device's file holds that town again.
"$town" --play --data "$data/bad" --frames 1 --dt 0.1 >/dev/null 2>&1 || fail "the bad town's first run failed"
echo 'not json' >"$data/bad/Guest1/game.json"
out=$("$town" --play --data "$data/bad" --frames 1 --dt 0.1 2>"$data/err") || fail "an unreadable game.json exited $?: $(tail -n 3 "$data/err")"
grep -q '^own town: saved game, ' <<<"$out" || fail "the server's town was not played: $(grep '^own town: ' <<<"$out")"
grep -q '^town: ready$' <<<"$out" || fail "not ready after an unreadable game.json"
grep -q '"farm"' "$data/bad/Guest1/game.json" || fail "the unreadable game.json was not replaced"

# Loadings that stop on their error dialog, which a headless run cannot answer: exit 1 with the
# dialog's message, and no play. Without the "Resources" row in the sheet list the content load
# fails; after the one automatic reload it fails again, with the code of step 1. A store version
# of a newer major forces the update at once.
# name | how the content copy is changed | what the stop line (with the line after it) holds |
# sign-ins the road makes
while IFS='|' read -r name change holds signins; do
    rm -rf "$data/content" "$data/broken"
    cp -r "$here/../../content" "$data/content"
    (cd "$data/content/StreamingAssets" && eval "$change")
    out=$("$town" --play --content "$data/content" --data "$data/broken" --frames 1 --dt 0.1 2>"$data/err")
    rc=$?
    [ $rc -eq 1 ] || fail "$name exited $rc, not 1"
    stop=$(grep -A 1 '^town: start-up stopped: ' "$data/err")
    [ -n "$stop" ] || fail "$name: no stop line on stderr: $(tail -n 3 "$data/err")"
    grep -q -- "$holds" <<<"$stop" || fail "$name stopped with: $stop"
    [ "$(grep -c '^session: Authorizing$' <<<"$out")" -eq "$signins" ] || fail "$name: $(grep '^session: ' <<<"$out")"
    ! grep -q 'town: ready' <<<"$out" || fail "$name: ready although the loading stopped"
done <<'ROWS'
no Resources sheet|sed -i '/^Resources,/d' Spreadsheets/Database_LookUp.csv|-201$|2
forced update|sed -i 's/"current_bundle_version": "1.0.0"/"current_bundle_version": "2.0.0"/' global_settings.json|^town: start-up stopped: A new version of the game is out. Please update it to keep playing.$|1
ROWS

# Step 3's own stop: offline, the device's town saved by a newer protocol than this build knows;
# the file is left as it is.
offline="--play --backend http://127.0.0.1:1 --data $data/newer --frames 1 --dt 0.1"
# shellcheck disable=SC2086
"$town" $offline >/dev/null 2>&1 || fail "the newer town's first run failed"
newer=$(find "$data/newer" -mindepth 2 -maxdepth 2 -name game.json ! -path '*/Cirrant/*')
[ "$(wc -l <<<"$newer")" -eq 1 ] || fail "device towns: $newer"
sed -i 's/"protocol_version":[0-9]*/"protocol_version":999/' "$newer"
cp "$newer" "$data/newer.json"
# shellcheck disable=SC2086
out=$("$town" $offline 2>"$data/err")
rc=$?
[ $rc -eq 1 ] || fail "a newer town exited $rc, not 1"
grep -q '^town: start-up stopped: Your town was saved by a newer version of the game. Please update the app.$' "$data/err" || fail "a newer town stopped with: $(grep '^town: ' "$data/err")"
! grep -q 'town: ready' <<<"$out" || fail "ready with a newer town"
cmp -s "$newer" "$data/newer.json" || fail "the newer town's file was changed"

# Help on standard output, exit 0, before any folder is made; every option with its text.
cat >"$data/usage" <<'USAGE'
usage: town [--content DIR] [--data DIR] [--frames N] [--dt SECONDS] [--input SCRIPT] [--screenshot FILE] [--window] [--mute] [--size WxH] [--play] [--backend URL] [--social-login] [--peer-tables DIR] [--help]
  --content DIR      the content folder (application data)
  --data DIR         the persistent data folder (created when missing)
  --frames N         frames to run (default 0)
  --dt SECONDS       run on fake time, SECONDS per frame (default: real time)
  --input SCRIPT     replay a JSON input script
  --screenshot FILE  draw the frames off screen and write the last one as a PNG
  --window           draw in a window; with --frames 0 until it is closed
  --mute             play no sound in a window (headless runs never do)
  --size WxH         the screen size in pixels (default: the device's)
  --play             play the game: sign in, then load and play the own town
  --backend URL      with --play: the backend to sign in with (default: one in-process)
  --social-login     with --play: open the social-network login over the town
  --peer-tables DIR  with --play: the in-process backend's calendar and events from DIR
  -h, --help         print this text and exit
USAGE
for flag in --help -h; do
    "$town" --data "$data/unmade" --frames 5 "$flag" --bogus >"$data/out" 2>"$data/err"
    rc=$?
    [ $rc -eq 0 ] || fail "$flag exited $rc, not 0: $(cat "$data/err")"
    cmp -s "$data/out" "$data/usage" || fail "$flag printed: $(diff "$data/usage" "$data/out")"
    [ ! -s "$data/err" ] || fail "$flag wrote to stderr: $(cat "$data/err")"
    [ ! -e "$data/unmade" ] || fail "$flag made the data folder"
done

# Usage on stderr and exit 2 for an unknown option and for values out of range; real time is
# asked for by leaving --dt out, so 0 is refused.
while IFS='|' read -r args said; do
    # shellcheck disable=SC2086
    "$town" --data "$data" $args >/dev/null 2>"$data/err"
    rc=$?
    [ $rc -eq 2 ] || fail "$args exited $rc, not 2"
    [ "$(head -n 1 "$data/err")" = "town: $said" ] || fail "$args said: $(head -n 1 "$data/err")"
    grep -q '^usage: town' "$data/err" || fail "$args: no usage on stderr"
done <<'ROWS'
--bogus|unknown option --bogus
--dt 0|--dt must be above 0
--dt=0|--dt must be above 0
--dt -0.5|--dt must be above 0
--play --backend ftp://127.0.0.1/|--backend needs an http or https address, not ftp://127.0.0.1/
--play --backend nowhere|--backend needs an http or https address, not nowhere
--backend http://127.0.0.1:9|--backend needs --play
--social-login|--social-login needs --play
--peer-tables tests/app/golden/peer|--peer-tables needs --play without --backend
--play --backend http://127.0.0.1:9 --peer-tables tests/app/golden/peer|--peer-tables needs --play without --backend
ROWS

echo 'not json' >"$data/bad.json"
"$town" --data "$data" --frames 1 --dt 0.1 --input "$data/bad.json" >/dev/null 2>&1 && fail "a malformed input script was accepted"
# A screenshot off screen: a PNG of the asked size after the frames; the null renderer is not
# involved, and nothing is logged as an error. On the saved runs' folder: their town on the
# device is newer than the server's last copy (the tutorial completed, the quit saved it
# locally), and the start goes on with it without asking.
out=$("$town" --play --data "$data" --frames 3 --dt 0.1 --size 320x240 --screenshot "$data/shot.png" 2>"$data/err") ||
    fail "the screenshot run exited $?: $(cat "$data/err")"
grep -q "^screenshot: $data/shot.png\$" <<<"$out" || fail "no screenshot line: $out"
[ "$(head -c 8 "$data/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$data/shot.png" | tr -s ' ')" = " 0 0 1 64 0 0 0 240" ] || fail "the screenshot is not 320x240"
! errors "$data/err" || fail "the screenshot run logged errors: $(errors "$data/err")"
"$town" --data "$data" --screenshot "$data/none.png" >/dev/null 2>"$data/err" && fail "a screenshot without frames was accepted"
"$town" --data "$data" --frames 1 --size 12 >/dev/null 2>&1 && fail "a size without a height was accepted"

# Without EGL (no vendor library found) or a display: exit 2 and one line saying what is missing.
__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent "$town" --play --data "$data" --frames 1 --screenshot "$data/x.png" >"$data/out" 2>"$data/err"
rc=$?
[ $rc -eq 2 ] || fail "a screenshot without EGL exited $rc, not 2"
[ "$(grep -c "^town: " "$data/err")" -eq 1 ] && grep -q '^town: cannot draw off screen: ' "$data/err" || fail "without EGL: $(cat "$data/err")"
! grep -q 'town: ready' "$data/out" || fail "the content was loaded although nothing can be drawn"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$town" --data "$data" --window --frames 1 >/dev/null 2>"$data/err"
rc=$?
[ $rc -eq 2 ] || fail "a window without a display exited $rc, not 2"
[ "$(grep -c "^town: " "$data/err")" -eq 1 ] && grep -q '^town: cannot open a window: ' "$data/err" || fail "without a display: $(cat "$data/err")"
# A backend address given: the session starts its road without the in-process peer.
rm -rf "$data/peer"
out=$("$town" --play --backend http://127.0.0.1:9 --data "$data" --frames 1 --dt 0.1 2>"$data/err") ||
    fail "the run with a backend address exited $?: $(tail -n 3 "$data/err")"
grep -q '^session: Authorizing$' <<<"$out" || fail "with a backend address: $(head -n 12 <<<"$out")"
[ ! -e "$data/peer" ] || fail "a peer was started although a backend address was given"

# Without --play the end-of-service screen: a tap on its button quits at once, exit 0, with no
# content loaded.
out=$("$town" --data "$data" --input "$here/sunset_tap.json" --dt 0.1 --frames 100 2>"$data/err")
rc=$?
[ $rc -eq 0 ] || fail "the end-of-service run exited $rc: $(tail -n 3 "$data/err")"
[ "$(grep '^session: ' <<<"$out")" = "session: Sunset" ] || fail "end-of-service states: $(grep '^session: ' <<<"$out")"
[ "$(tail -n 1 <<<"$out")" = "town: quit" ] || fail "the end-of-service run ended with: $(tail -n 2 <<<"$out")"
! grep -q '^frames=100 ' <<<"$out" || fail "the button did not quit: $(grep '^frames=' <<<"$out")"
! grep -q 'town: ready' <<<"$out" || fail "the end-of-service run loaded the town"
[ ! -e "$data/peer" ] || fail "the end-of-service run started a backend"
! errors "$data/err" || fail "the end-of-service run logged errors: $(errors "$data/err")"
echo ok
