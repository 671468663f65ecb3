#!/usr/bin/env bash
# The back key in the host, on the end-of-service screen and while playing: Escape asks whether
# to quit; "YES" stops the session and quits 0.3 s of game time later with exit 0, "NO" closes
# the question and the frames run to their end.
set -u
town=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
question="dialog: Quit | Do you really want to quit?"

for mode in "" "--play"; do
    for answer in yes no; do
        # Playing, the start dialogs (the daily bonus, the seasonal games, the welcome chat) are
        # tapped away first.
        script="$here/back_quit${mode:+_play}.json"
        [ "$answer" = no ] && script="$here/back_quit${mode:+_play}_no.json"
        rm -rf "$data/run" && mkdir "$data/run"
        # shellcheck disable=SC2086
        out=$("$town" --data "$data/run" $mode --input "$script" --dt 0.1 --frames 400 2>"$data/err")
        rc=$?
        what="${mode:-sunset} $answer"
        [ $rc -eq 0 ] || fail "$what exited $rc: $(tail -n 3 "$data/err")"
        [ "$(grep -c "^$question\$" <<<"$out")" -eq 1 ] || fail "$what: no single question: $out"
        if [ "$answer" = yes ]; then
            # The question, then the stop, then the frames and the quit, three frames later.
            [ "$(grep -E '^(dialog|session): ' <<<"$out" | tail -n 2)" = "$question
session: Stopping" ] || fail "$what: $(grep -E '^(dialog|session): ' <<<"$out")"
            [ "$(tail -n 1 <<<"$out")" = "town: quit" ] || fail "$what ended with: $(tail -n 2 <<<"$out")"
            ! grep -q '^frames=400 ' <<<"$out" || fail "$what did not quit"
        else
            ! grep -q '^session: Stopping$' <<<"$out" || fail "$what stopped the session"
            [ "$(tail -n 1 <<<"$out")" = "frames=400 time=40.000" ] || fail "$what ended with: $(tail -n 2 <<<"$out")"
        fi
    done
done

# The quit comes 0.3 s of game time after the tap that answers. Script times count from the
# first frame after start-up, so the tap ends in the frame of 1.7 s and the quit is asked for in
# the frame of 2.0 s; the frame count starts after the first frame (0.1 s).
out=$("$town" --data "$data/run" --input "$here/back_quit.json" --dt 0.1 --frames 400 2>/dev/null)
[ "$(grep '^frames=' <<<"$out")" = "frames=19 time=1.900" ] || fail "the quit came at: $(grep '^frames=' <<<"$out")"
echo ok
