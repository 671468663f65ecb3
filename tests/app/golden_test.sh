#!/usr/bin/env bash
# The demo town drawn off screen at fixed frames, against the checked-in golden images in
# tests/app/golden (written only by scripts/update-golden): by the host ("town", playing the own
# town with --play, or showing the end-of-service screen without it), and with world
# objects put in and a GUI test screen ("scene", tests/helpers/SceneShot.cpp). On a difference
# the screenshot and a diff image stay in the build folder's golden-out/.
set -u
town=$1
compare=$2
outdir=$3
scene=$4
here=$(cd "$(dirname "$0")" && pwd)
# Rows name their input scripts from the repository root, as scripts/update-golden runs them.
cd "$here/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$outdir"
status=0
# The software rasterizer draws on the calling thread: the same pixels, and no pool of idle
# worker threads for the leak checker to stop at exit (which now and then failed on a busy host).
export LP_NUM_THREADS=0
# name, the frames at 0.1 s each, the program and its own arguments.
shoot() {
    if [ "$program" = scene ]; then
        # shellcheck disable=SC2086
        "$scene" "$shot" --frames "$frames" $args >"$data/out" 2>"$data/err"
    else
        # Each row's own town starts new, in a data folder of its own.
        rm -rf "$data/row" && mkdir "$data/row"
        # shellcheck disable=SC2086
        "$town" --data "$data/row" --size 512x384 --dt 0.1 --frames "$frames" --screenshot "$shot" \
            $args >"$data/out" 2>"$data/err"
    fi
}
while read -r name frames program args; do
    shot="$outdir/$name.png"
    shoot
    code=$?
    # The leak checker's own crash while it stops the threads at exit (seldom, on a loaded host)
    # says nothing of the program: that row runs once more.
    if ((code != 0)) && grep -q "LeakSanitizer has encountered a fatal error" "$data/err" &&
        ! grep -q "ERROR: LeakSanitizer: detected" "$data/err"; then
        echo "note: $name: the leak checker crashed at exit; running it again"
        shoot
        code=$?
    fi
    ((code == 0)) || { echo "FAIL: $name: $program exited $code: $(grep -v HINT "$data/err" | tail -n 4)"; status=1; continue; }
    if ! "$compare" "$shot" "$here/golden/$name.png" --diff "$outdir/$name.diff.png"; then
        echo "FAIL: $name differs from tests/app/golden/$name.png (see $outdir/$name.diff.png)"
        status=1
    fi
done <"$here/golden/frames.txt"
exit $status
