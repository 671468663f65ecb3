#!/usr/bin/env bash
# The demo localisation, font, GUI atlas, placeholder art, screen effect, backend peer and resident rig content is what the generator writes: it is run into a fresh
# folder and every file it writes must equal the shipped one byte for byte.
set -u
contentgen=$1
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$contentgen" --out "$out" || { echo "FAIL: contentgen exited $?"; exit 1; }
count=0
while IFS= read -r -d '' file; do
    rel=${file#"$out"/}
    cmp -s "$file" "$here/../../content/$rel" || { echo "FAIL: content/$rel differs"; exit 1; }
    count=$((count + 1))
done < <(find "$out" -type f -print0)
[ "$count" -eq 321 ] || { echo "FAIL: $count files written, not 321"; exit 1; }
echo "contentgen: $count files match"
