#!/usr/bin/env bash
# peers.sh TEST_EXE TVSCAN_EXE WINEPREFIX WINE_EXEC: the scan-file peers on
# the Linux side. Makes a small tree, exports it with ncdu and gdu, has
# tvscan export it too and both peers read that export back, then runs the
# test program's peer cases, which compare every file with its own walk.
# ncdu also exports a folder of names that are not UTF-8; the test saves its
# scan again and has ncdu read that back itself.
set -euo pipefail
test_exe=$1 tvscan_exe=$2 prefix=$3 wine_exec=$4
for peer in ncdu gdu; do
  command -v "$peer" >/dev/null || { echo "peers.sh: $peer is missing (scripts/deps installs it)"; exit 1; }
done
dir=$(mktemp -d /tmp/tv-peers.XXXXXX)
trap 'rm -rf "$dir"' EXIT
t=$dir/tree
# Regular files in the root and below, empty folders, a hard link, a sparse
# file, a link to a folder and names beyond ASCII. No links to files, FIFOs
# or devices: the walk under Wine sees through a link to a file, and ncdu
# marks all of them non-regular (the README's mapping).
mkdir -p "$t/sub/deep/deeper" "$t/empty" "$t/docs/also empty" "$t/.hidden"
printf 'hello' > "$t/a.txt"
head -c 10000 /dev/zero > "$t/sub/big"
head -c 123 /dev/zero > "$t/sub/deep/deeper/x"
printf 'x' > "$t/sp ace"
printf '12345678' > "$t/docs/R"$'\xc3\xa9'"sum"$'\xc3\xa9'".txt"
printf 'dot' > "$t/.hidden/inside"
ln "$t/a.txt" "$t/docs/hard link"
truncate -s 1M "$t/sub/sparse"
ln -s sub "$t/link to sub"
# A folder whose names are Latin-1 bytes, not UTF-8, its own name too.
l=$dir/l$'\xe1'tin
mkdir -p "$l/d"$'\xe9'"j"$'\xe0'
printf 'abc' > "$l/caf"$'\xe9'
printf 'x' > "$l/plain"
printf '12345' > "$l/d"$'\xe9'"j"$'\xe0'"/"$'\xfc'"ber"
(cd "$dir" && ncdu -0 -o ncdu-latin1.json "$l" >/dev/null 2>&1)
(cd "$dir" && ncdu -0 -o ncdu.json tree >/dev/null 2>&1)
# gdu leaves /proc, /dev, /sys and /run out by default, nothing here.
(cd "$dir" && gdu -n -p -o gdu.json tree >/dev/null)
"$wine_exec" "$prefix" "$tvscan_exe" --all --export "Z:${dir//\//\\}\\ours.json" "Z:${t//\//\\}"
ncdu -0 -f "$dir/ours.json" -o "$dir/ncdu-of-ours.json"
gdu -n -p --no-prefix -a -f "$dir/ours.json" > "$dir/gdu-of-ours-apparent.txt"
gdu -n -p --no-prefix -f "$dir/ours.json" > "$dir/gdu-of-ours-disk.txt"
TV_PEER_DIR=$dir "$wine_exec" "$prefix" "$test_exe" --gtest_filter='ScanJsonPeers.*'
