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
# A row's arguments name files from the repository's root, as scripts/update-golden runs them.
cd "$here/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$outdir"
status=0
# The software rasterizer draws on the calling thread: the same pixels, and no pool of idle
# worker threads for the leak checker to stop at exit (which now and then failed on a busy host).
export LP_NUM_THREADS=0
# name, the frames at 0.1 s each, the program and its own arguments.
while read -r name frames program args; do
    shot="$outdir/$name.png"
    if [ "$program" = scene ]; then
        # shellcheck disable=SC2086
        "$scene" "$shot" --frames "$frames" $args >"$data/out" 2>"$data/err"
    else
        # Each row's own town starts new, in a data folder of its own.
        rm -rf "$data/row" && mkdir "$data/row"
        # shellcheck disable=SC2086
        "$town" --data "$data/row" --size 512x384 --dt 0.1 --frames "$frames" --screenshot "$shot" \
            $args >"$data/out" 2>"$data/err"
    fi || { echo "FAIL: $name: $program exited $?: $(grep -v HINT "$data/err" | tail -n 4)"; status=1; continue; }
    if ! "$compare" "$shot" "$here/golden/$name.png" --diff "$outdir/$name.diff.png"; then
        echo "FAIL: $name differs from tests/app/golden/$name.png (see $outdir/$name.diff.png)"
        status=1
    fi
done <"$here/golden/frames.txt"
exit $status
