#!/usr/bin/env bash
# Extraction speed and memory of tarvello-zip against bsdtar and unzip, side by side in one run, on
# one of two packages:
#   mixed: about 200 MB in 2000 files (compressible text and incompressible data), the default;
#   text:  about 120 MB in 1500 files, mostly text in many folders.
#   bench/zip/extract-vs-peers.sh [path/to/tarvello-zip] [runs] [mixed|text]
set -euo pipefail
cd "$(dirname "$0")/../.."

tool=${1:-build/tools/tarvello-zip/tarvello-zip}
runs=${2:-3}
shape=${3:-mixed}
work=${BENCH_DIR:-${TMPDIR:-/tmp}/tarvello-zip-bench}
package=$work/package-$shape.zip

[ -x "$tool" ] || { echo "build tarvello-zip first (cmake --build build --target tarvello-zip)" >&2; exit 2; }
mkdir -p "$work"
if [ ! -f "$package" ]; then
  echo "== building $package"
  python3 - "$package" "$shape" <<'PY'
import os, random, sys, zipfile
random.seed(2026)
words = [''.join(random.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(random.randint(2, 9)))
         for _ in range(5000)]
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=6) as z:
    if sys.argv[2] == 'text':
        for i in range(1500):
            folder = f'pkg/mod{i % 60:02d}/sub{i % 7}/'
            size = random.randint(20_000, 140_000) if i % 10 else random.randint(40_000, 200_000)
            if i % 10 == 0:   # a few binary files
                z.writestr(folder + f'res{i:04d}.bin', os.urandom(size))
            else:
                text = ' '.join(random.choice(words) for _ in range(size // 5))
                z.writestr(folder + f'page{i:04d}.txt', text[:size])
        sys.exit(0)
    for i in range(2000):
        folder = f'pkg/dir{i % 40:02d}/'
        if i % 2 == 0:   # incompressible data
            z.writestr(folder + f'data{i:04d}.bin', os.urandom(random.randint(40_000, 160_000)))
        else:            # text
            size = random.randint(100_000, 400_000)
            text = ' '.join(random.choice(words) for _ in range(size // 6))
            z.writestr(folder + f'text{i:04d}.txt', text[:size])
PY
fi
bytes=$(python3 -c "import sys, zipfile; print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))" "$package")
echo "== package: $(du -m "$package" | cut -f1) MB packed, $((bytes / 1048576)) MB unpacked"
cat "$package" >/dev/null

# Best wall time of the runs and the peak resident set of the best run.
measure() {
  local name=$1; shift
  local best=999999 rss=0
  for _ in $(seq "$runs"); do
    rm -rf "$work/out"; mkdir -p "$work/out"; sync
    /usr/bin/time -o "$work/time" -f "%e %M" "$@" >/dev/null 2>&1
    local line seconds kb
    line=$(tail -1 "$work/time")
    seconds=${line% *} kb=${line#* }
    if python3 -c "import sys; sys.exit(0 if $seconds < $best else 1)"; then best=$seconds; rss=$kb; fi
  done
  printf '%-12s %7.2f s  %7.1f MB/s  peak RSS %6.1f MB\n' "$name" "$best" \
    "$(python3 -c "print($bytes / 1048576 / max($best, 0.001))")" "$(python3 -c "print($rss / 1024)")"
  eval "time_$name=$best; rss_$name=$rss"
}

echo "== extraction, best of $runs"
measure tarvello "$tool" extract "$package" "$work/out"
measure bsdtar bsdtar -xf "$package" -C "$work/out"
measure unzip unzip -q -o "$package" -d "$work/out"
rm -rf "$work/out"

python3 - "$time_tarvello" "$time_bsdtar" "$time_unzip" "$rss_tarvello" <<'PY'
import sys
t, b, u, rss = map(float, sys.argv[1:])
print(f'== tarvello-zip wall time: {t / b:.2f}x bsdtar (target <= 0.90), {t / u:.2f}x unzip; '
      f'peak RSS {rss / 1024:.1f} MB (target <= 16)')
PY
