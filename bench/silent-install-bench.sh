#!/usr/bin/env bash
# The installer's silent install of a generated product of about 2 GiB from nginx on 127.0.0.1 over HTTPS
# (a server certificate issued by the demo root), next to the same work done one step after the other by
# aria2c (download every payload), `openssl dgst -sha256` (hash each) and `bsdtar -xf` (unpack each).
# Prints the wall time and CPU of both, the ratio and the load average of each run, and checks every
# installed or unpacked file against the generated content.
#
#   bench/silent-install-bench.sh
#
# The product: BENCH_LARGE payloads (default 4) of BENCH_LARGE_MIB MiB (default 448) and BENCH_SMALL
# payloads (default 256) of BENCH_SMALL_KIB KiB (default 1024) of content, zip and tgz in turn, each
# component a unified package signed by the demo signer of scripts/make-sample-repo.sh; the payloads
# lie only on the server. BENCH_LARGE=0 makes the small product of 256 packages of 1 MiB, whose run is
# mostly the cost per package, printed next to the cost per package of `bsdtar -xf`. BENCH_RUNS
# (default 3) runs of each, in turn. BENCH_DIR (default
# BUILD_DIR/silent-install-bench, so below the work tree) holds everything and is deleted at the end;
# it needs about 2.5 times the product's size. BUILD_DIR (default build/release) is built unless
# BENCH_BIN names a folder with the programs (installer, libTavrin.so, inst.en_US.qm, Mervik,
# libPelko.so, pm.en_US.qm). ARIA2_OPTIONS replaces aria2c's options (default -x6 -s6 -k8M -j6).
# BENCH_WRAPPER is put before the installer's command line (e.g. "perf record -g -o FILE" to profile it).
# BENCH_KEEP=1 keeps BENCH_DIR with the payloads and the last run's logs (the installed files still go).
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE="$(pwd)"

BUILD_DIR="${BUILD_DIR:-build/release}"
LARGE="${BENCH_LARGE:-4}"
LARGE_MIB="${BENCH_LARGE_MIB:-448}"
SMALL="${BENCH_SMALL:-256}"
SMALL_KIB="${BENCH_SMALL_KIB:-1024}"
RUNS="${BENCH_RUNS:-3}"
read -r -a ARIA2 <<<"${ARIA2_OPTIONS:--x6 -s6 -k8M -j6}"
read -r -a WRAPPER <<<"${BENCH_WRAPPER:-}"

if [ -n "${BENCH_BIN:-}" ]; then
    BIN="$(cd "$BENCH_BIN" && pwd)"
else
    echo "== build the installer and Mervik ($BUILD_DIR)"
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target installer Mervik >/dev/null
    BIN="$SOURCE/$BUILD_DIR/bin"
fi

WORK="${BENCH_DIR:-$SOURCE/$BUILD_DIR/silent-install-bench}"
rm -rf "$WORK"
mkdir -p "$WORK"
WORK="$(cd "$WORK" && pwd)"
chmod 755 "$WORK"
cleanup() {
    bash "$SOURCE/scripts/loopback-nginx.sh" stop "$WORK/nginx" || true
    if [ -n "${BENCH_KEEP:-}" ]; then
        rm -rf "$WORK/root" "$WORK/seq"
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

# ---- the product's content and payloads ------------------------------------------------------------

# make_payload ID TYPE BYTES FILES: FILES files of half random bytes and half text, packed into
# www/ID.TYPE below a folder named ID; their checksums go into sums/ID.
make_payload() {
    local id="$1" type="$2" files="$4"
    local folder="$WORK/gen/$id" each=$(($3 / $4)) i
    mkdir -p "$folder/$id"
    for i in $(seq 1 "$files"); do
        if [ $((i % 2)) -eq 0 ]; then
            head -c $((each * 3 / 4)) /dev/urandom | base64 -w 76 >"$folder/$id/part$i.txt"
        else
            head -c "$each" /dev/urandom >"$folder/$id/part$i.bin"
        fi
    done
    (cd "$folder" && sha256sum "$id"/* >"$WORK/sums/$id")
    if [ "$type" = zip ]; then
        (cd "$folder" && zip -q -1 -r -X "$WORK/www/$id.zip" "$id")
    else
        tar -C "$folder" --owner=0 --group=0 --numeric-owner -cf - "$id" | gzip -1 >"$WORK/www/$id.tgz"
    fi
    rm -rf "$folder"
}
export -f make_payload
export WORK

echo "== generate $LARGE x $LARGE_MIB MiB and $SMALL x $SMALL_KIB KiB of content in $WORK/www"
mkdir -p "$WORK/www" "$WORK/sums" "$WORK/gen"
{
    for i in $(seq 1 "$LARGE"); do
        echo "bench.large$i $([ $((i % 2)) -eq 0 ] && echo zip || echo tgz) $((LARGE_MIB * 1048576)) 8"
    done
    for i in $(seq 1 "$SMALL"); do
        echo "bench.small$i $([ $((i % 2)) -eq 0 ] && echo zip || echo tgz) $((SMALL_KIB * 1024)) 4"
    done
} >"$WORK/payloads.txt"
generated_at=$(date +%s.%N)
xargs -P "$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))" -L 1 bash -c 'make_payload "$@"' _ <"$WORK/payloads.txt"
rmdir "$WORK/gen"
cat "$WORK"/sums/* >"$WORK/content.sha256"
rm -rf "$WORK/sums"
FILES=$(wc -l <"$WORK/content.sha256")
PAYLOAD_BYTES=$(du -cb "$WORK"/www/* | tail -n 1 | cut -f 1)
CONTENT_BYTES=$((LARGE * LARGE_MIB * 1048576 + SMALL * SMALL_KIB * 1024))
printf '%d payloads, %d files: %.2f GiB of payloads, %.2f GiB of content (%.0f s to make)\n' \
    "$((LARGE + SMALL))" "$FILES" "$(echo "$PAYLOAD_BYTES / 1073741824" | bc -l)" \
    "$(echo "$CONTENT_BYTES / 1073741824" | bc -l)" "$(echo "$(date +%s.%N) - $generated_at" | bc -l)"

# ---- the demo system root with both programs and the signed product package -------------------------

ROOT="$WORK/root"
REPO="$WORK/repo"
PRODUCT="$WORK/product"
INSTALL_DIR="$ROOT/opt/bramo-bench"
# The demo root and signer, trusted in the system root; the sample product it also makes is not used.
bash scripts/make-sample-repo.sh "$REPO" "$WORK/trust-root" >/dev/null
DEMO_ROOT="$WORK/trust-root/etc/bramo/trust/demo-root.pem"

# Served over HTTPS with a server certificate issued by the demo root, as the main job serves the sample;
# the installer trusts it through the system root's trust folder, aria2c through --ca-certificate.
bash scripts/make-sample-repo.sh server-certificate "$REPO" "$WORK/tls"
PORT=$(bash scripts/loopback-nginx.sh start "$WORK/nginx" "$WORK/www" "$WORK/tls/server.pem" "$WORK/tls/server.key")
BASE="https://127.0.0.1:$PORT"
echo "nginx serves $WORK/www at $BASE"
sign() { bash scripts/make-sample-repo.sh sign "$REPO" "$1"; }
sha() { sha256sum "$1" | cut -d' ' -f1; }
both() { echo "{\"perMachine\": \"$1\", \"perUser\": \"$1\"}"; }

# component ID TYPE MEMBERS PAYLOADS: the component's signed manifest in the product package.
component() {
    mkdir -p "$PRODUCT/$1"
    cat >"$PRODUCT/$1/manifest.json" <<JSON
{
    "id": "$1", "version": "1.0", "type": "$2", "language": "en-us",
    "installDir": {"id": "bramo.bench", "linux": $(both "[SystemDrive]/opt/bramo-bench")},
    $3
    "payloads": [$4]
}
JSON
}

# entry ID: the content manifest's entry of a component: its manifest and signature as payloads.
entry() {
    local manifest="$PRODUCT/$1/manifest.json"
    sed -e '$d' "$manifest" | sed -e '/"payloads"/d'
    cat <<JSON
    "payloads": [
        {"fileName": "$1/manifest.json", "size": $(stat -c %s "$manifest"), "sha256": "$(sha "$manifest")"},
        {"fileName": "$1/manifest.json.sig", "size": $(stat -c %s "$manifest.sig")}
    ]
}
JSON
}

echo "== product package $PRODUCT"
dependencies=""
while read -r id type _; do
    payload="$id.$type"
    component "$id" "$type" '"display": {"localized": {"language": "en-us", "title": "'"$id"'"}},' \
        "{\"fileName\": \"$payload\", \"size\": $(stat -c %s "$WORK/www/$payload"), \"sha256\": \"$(sha "$WORK/www/$payload")\", \"url\": \"$BASE/$payload\"}"
    dependencies+="${dependencies:+,
        }{\"id\": \"$id\", \"version\": \"[1.0,1.0]\", \"type\": \"required\"}"
done <"$WORK/payloads.txt"
component bramo.bench product '"display": {"localized": {"language": "en-us", "title": "Bramo Benchmark"}},
    "dependencies": [
        '"$dependencies"'
    ],' ""
# shellcheck disable=SC2016 # the inner shell expands its own arguments
find "$PRODUCT" -name manifest.json -print0 |
    xargs -0 -P "$(nproc)" -n 16 bash -c 'for f; do bash scripts/make-sample-repo.sh sign "$0" "$f"; done' "$REPO"
{
    echo '{'
    echo '    "id": "bramo.bench.content", "version": "1.0", "type": "contentmanifest", "manifestVersion": "1.3",'
    echo '    "packages": ['
    first=1
    while read -r id _; do
        [ $first -eq 1 ] || echo ','
        first=0
        entry "$id"
    done < <(cut -d' ' -f1 "$WORK/payloads.txt"; echo bramo.bench)
    echo '    ]'
    echo '}'
} >"$PRODUCT/content.json"
cat >"$PRODUCT/packagemanifest.json" <<JSON
{
    "id": "bramo.bench.package", "version": "1.0", "type": "packagemanifest", "language": "en-us",
    "manifestVersion": "1.3", "minimalInstallerVersion": "1.0",
    "buildDate": "2026-01-05T10:00:00Z", "postDate": "2026-01-06T08:00:00Z",
    "productDisplayVersion": "1.0", "productLineId": "bramo.bench", "productLineName": "Bramo Benchmark",
    "productLineVersion": "1.0", "productRelease": "gold",
    "packages": [{"id": "bramo.bench", "version": "1.0", "type": "product", "language": "en-us"}],
    "includes": [{"id": "bramo.bench.content", "version": "1.0", "type": "contentmanifest",
                  "payloads": [{"fileName": "content.json", "sha256": "$(sha "$PRODUCT/content.json")"}]}]
}
JSON
sign "$PRODUCT/packagemanifest.json"

# Both programs as a product ships them, each beside its signed manifest and file list; their manifests
# name this system root (both roles name the same folders, so the run does not depend on the user).
bash scripts/make-sample-units.sh "$REPO" "$BIN" "$ROOT" >/dev/null

# make_root: a fresh system root with the demo trust and both programs.
make_root() {
    rm -rf "${ROOT:?}" "${WORK:?}/tmp" "${WORK:?}/runtime" "${WORK:?}/home"
    mkdir -p "$ROOT/etc/bramo" "$ROOT/opt/bramo-installer" "$ROOT/opt/mervik" "$ROOT/var/lib/mervik" \
        "$WORK/tmp" "$WORK/runtime" "$WORK/home"
    chmod 700 "$WORK/runtime"
    cp -r "$WORK/trust-root/etc/bramo/trust" "$ROOT/etc/bramo/"
    cp -a "$REPO/units/installer/." "$ROOT/opt/bramo-installer/"
    cp -a "$REPO/units/mervik/." "$ROOT/opt/mervik/"
}

# ---- the two runs ----------------------------------------------------------------------------------

# The sequence: every payload downloaded, then each one hashed and compared, then each one unpacked.
cut -d' ' -f1,2 "$WORK/payloads.txt" | while read -r id type; do
    printf '%s/%s.%s\n  out=%s.%s\n' "$BASE" "$id" "$type" "$id" "$type"
done >"$WORK/aria2.txt"
(cd "$WORK/www" && sha256sum -- *) >"$WORK/payloads.sha256"
cat >"$WORK/sequence.sh" <<'SH'
set -euo pipefail
work="$1"
shift
aria2c -q "$@" --ca-certificate="$work/trust-root/etc/bramo/trust/demo-root.pem" --allow-overwrite=true \
    --auto-file-renaming=false -d "$work/seq/download" -i "$work/aria2.txt"
while read -r sum name; do
    digest=$(openssl dgst -sha256 -r "$work/seq/download/$name")
    [ "${digest%% *}" = "$sum" ] || { echo "checksum mismatch: $name" >&2; exit 1; }
done <"$work/payloads.sha256"
# The unpacking alone is timed too: the anchor of the installer's cost per package.
unpack_started=$(date +%s.%N)
while read -r _ name; do
    bsdtar -xf "$work/seq/download/$name" -C "$work/seq/unpacked"
done <"$work/payloads.sha256"
echo "$unpack_started $(date +%s.%N)" >"$work/unpack-time"
SH

# check FOLDER: every generated file below FOLDER with its generated content.
check() {
    if (cd "$1" && sha256sum --quiet -c "$WORK/content.sha256" >/dev/null 2>&1); then echo ok; else echo MISMATCH; fi
}

# timed NAME COMMAND...: runs COMMAND under /usr/bin/time; sets WALL and CPU.
timed() {
    local name="$1" status=0 user system
    shift
    /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >"$WORK/$name.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { echo "  $name ended with $status:"; tail -n 20 "$WORK/$name.log"; }
    # A failing command's line comes first.
    read -r WALL user system < <(tail -n 1 "$WORK/time")
    CPU=$(echo "$user + $system" | bc -l)
}

run_installer() {
    make_root
    sync
    local load
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    timed installer env -u BRAMO_TRUST_DIR -u BRAMO_PROXY -u BRAMO_SUPPRESS_INTERNET_CONNECTION \
        -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY \
        BRAMO_SYSTEM_ROOT="$ROOT" TMPDIR="$WORK/tmp" XDG_RUNTIME_DIR="$WORK/runtime" \
        XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config" XDG_CACHE_HOME="$WORK/home/cache" \
        BRAMO_STATISTICS_DISABLE=1 \
        "${WRAPPER[@]}" "$ROOT/opt/bramo-installer/installer" --silent --eula accept --action install --package-path "$PRODUCT" \
        --product-id bramo.bench --product-ver 1.0 --product-lang en-us
    INSTALLER_WALL=$WALL
    printf '%-9s run %d  wall %7.2f s  cpu %7.2f s  files %s  (load %s)\n' installer "$1" "$WALL" "$CPU" \
        "$(check "$INSTALL_DIR")" "$load"
    rm -rf "$ROOT"
}

run_sequence() {
    rm -rf "$WORK/seq"
    mkdir -p "$WORK/seq/download" "$WORK/seq/unpacked"
    sync
    local load
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    timed sequence bash "$WORK/sequence.sh" "$WORK" "${ARIA2[@]}"
    SEQUENCE_WALL=$WALL
    printf '%-9s run %d  wall %7.2f s  cpu %7.2f s  files %s  (load %s)\n' sequence "$1" "$WALL" "$CPU" \
        "$(check "$WORK/seq/unpacked")" "$load"
    local started ended
    read -r started ended <"$WORK/unpack-time"
    UNPACK_WALL=$(echo "$ended - $started" | bc -l)
    rm -rf "$WORK/seq"
}

echo "== $RUNS runs of each, in turn: the installer's silent install, then aria2c ${ARIA2[*]} + openssl dgst + bsdtar -xf"
ratios=()
for run in $(seq 1 "$RUNS"); do
    run_installer "$run"
    run_sequence "$run"
    ratio=$(echo "$INSTALLER_WALL / $SEQUENCE_WALL" | bc -l)
    ratios+=("$ratio")
    printf '          run %d  installer / sequence = %.2f\n' "$run" "$ratio"
    # With BENCH_LARGE=0 (the small product: 256 packages of 1 MiB) the run is its packages.
    packages=$((LARGE + SMALL))
    printf '          run %d  per package: installer %.1f ms (whole run), bsdtar -xf %.1f ms\n' "$run" \
        "$(echo "$INSTALLER_WALL * 1000 / $packages" | bc -l)" "$(echo "$UNPACK_WALL * 1000 / $packages" | bc -l)"
done
printf 'ratios (installer / sequence): %s; below 1 means the installer is faster\n' \
    "$(printf '%.2f ' "${ratios[@]}")"
