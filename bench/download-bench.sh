#!/usr/bin/env bash
# Compares list downloads from nginx on 127.0.0.1: the download manager (DownloadBench), curl in
# parallel and aria2c -x6 -s6 -k8M -j3, each on 1 x 1 GiB, 8 x 128 MiB and 1000 x 64 KiB. Prints wall
# time and CPU (user + system) of each run and checks every downloaded file's sha256. Then installs the
# 8 x 128 MiB set as eight packages (CollectInstallBench): each installed while the rest download, next to
# downloading them all first.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target DownloadBench CollectInstallBench >/dev/null
BENCH="$(pwd)/$BUILD_DIR/bench/DownloadBench"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/download-bench.XXXXXX")"
chmod 755 "$WORK"
cleanup() {
  bash scripts/loopback-nginx.sh stop "$WORK/nginx"
  rm -rf "$WORK"
}
trap cleanup EXIT

echo "making files in $WORK/www"
mkdir -p "$WORK/www/big" "$WORK/www/mid" "$WORK/www/small"
head -c 1G /dev/urandom >"$WORK/www/big/file0.bin"
for i in $(seq 0 7); do head -c 128M /dev/urandom >"$WORK/www/mid/file$i.bin"; done
for i in $(seq 0 999); do head -c 64K /dev/urandom >"$WORK/www/small/file$i.bin"; done
for set in big mid small; do
  (cd "$WORK/www" && sha256sum "$set"/*.bin >"$WORK/$set.sha256")
done

PORT="$(bash scripts/loopback-nginx.sh start "$WORK/nginx" "$WORK/www")"
BASE="http://127.0.0.1:$PORT"

declare -A COUNT=([big]=1 [mid]=8 [small]=1000)
declare -A LABEL=([big]="1 x 1 GiB" [mid]="8 x 128 MiB" [small]="1000 x 64 KiB")
declare -A FILTER=([big]=one_1GiB [mid]=eight_128MiB [small]=thousand_64KiB)

check() { # set -> "ok" or "MISMATCH"
  if (cd "$WORK/out" && sha256sum --quiet -c "$WORK/$1.sha256" >/dev/null 2>&1); then echo ok; else echo MISMATCH; fi
}

run() { # tool set command...
  local tool="$1" set="$2"
  shift 2
  rm -rf "$WORK/out"
  mkdir -p "$WORK/out/$set"
  /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >"$WORK/run.log" 2>&1 || echo "  ($tool failed, see below)"
  read -r wall user sys <"$WORK/time"
  printf "%-16s %-14s wall %7.2f s  cpu %7.2f s  sha256 %s\n" "$tool" "${LABEL[$set]}" "$wall" \
    "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$(check "$set")"
}

for set in big mid small; do
  : >"$WORK/curl-$set.cfg"
  : >"$WORK/aria-$set.txt"
  for i in $(seq 0 $((COUNT[$set] - 1))); do
    printf 'url = "%s/%s/file%d.bin"\noutput = "%s/out/%s/file%d.bin"\n' "$BASE" "$set" "$i" "$WORK" "$set" "$i" \
      >>"$WORK/curl-$set.cfg"
    printf '%s/%s/file%d.bin\n  dir=%s/out/%s\n  out=file%d.bin\n' "$BASE" "$set" "$i" "$WORK" "$set" "$i" \
      >>"$WORK/aria-$set.txt"
  done
  run "download manager" "$set" env BRAMO_BENCH_URL="$BASE" BRAMO_BENCH_OUT="$WORK/out" "$BENCH" \
    --benchmark_filter="${FILTER[$set]}"
  run "curl parallel" "$set" curl -s --fail --parallel --parallel-max 6 -K "$WORK/curl-$set.cfg"
  run "aria2c" "$set" aria2c -q -x6 -s6 -k8M -j3 --allow-overwrite=true --auto-file-renaming=false \
    -i "$WORK/aria-$set.txt"
done

echo "installing the 8 x 128 MiB set while it downloads, next to downloading it all first"
rm -rf "$WORK/out"
mkdir -p "$WORK/out"
BRAMO_BENCH_URL="$BASE" BRAMO_BENCH_OUT="$WORK/out" BRAMO_BENCH_SUMS="$WORK/mid.sha256" \
  "$(pwd)/$BUILD_DIR/bench/CollectInstallBench"
