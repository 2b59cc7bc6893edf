#!/usr/bin/env bash
# The main job for now: builds Mervik, makes the sample repository and installs the sample product's two
# packages with Mervik into a demo system root, then shows the installed files and the cache-database
# rows. "remove" removes them again from the same system root.
#
#   scripts/run-main-job.sh [install|remove]
#
# BRAMO_MAIN_JOB_DIR (default /tmp/bramo-main-job) holds the repository and the system root "root";
# BUILD_DIR (default build/release) the build; JOBS the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE="$(pwd)"

ACTION="${1:-install}"
case "$ACTION" in
install | remove) ;;
*)
    sed -n '6p' "$0" >&2
    exit 3
    ;;
esac
BUILD_DIR="${BUILD_DIR:-build/release}"
WORK="${BRAMO_MAIN_JOB_DIR:-/tmp/bramo-main-job}"
ROOT="$WORK/root"
REPO="$WORK/repo"
PROGRAM="$ROOT/opt/mervik"
DATA="$ROOT/var/lib/mervik"
INSTALL_DIR="$ROOT/opt/hello"

echo "== build Mervik ($BUILD_DIR)"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target Mervik >/dev/null

echo "== sample repository ($REPO)"
mkdir -p "$ROOT"
bash scripts/make-sample-repo.sh "$REPO" "$ROOT"

# Mervik as a product ships it: the program, its engine and its signed manifest in a folder of their own.
mkdir -p "$PROGRAM" "$DATA" "$WORK/tmp" "$WORK/runtime"
chmod 700 "$WORK/runtime"
for file in Mervik libPelko.so pm.en_US.qm; do
    cp "$BUILD_DIR/bin/$file" "$PROGRAM/"
done
cat >"$PROGRAM/packagemanager.json" <<JSON
{
    "id": "bramo.mervik",
    "version": "1.0.0",
    "type": "packagemanager",
    "logFolderPrefix": "Mervik",
    "dataBaseLocation": {"perMachine": "$DATA/cache.db", "perUser": "$DATA/cache.db"},
    "unifiedPackagesCacheLocation": {"perMachine": "$DATA/packages", "perUser": "$DATA/packages"}
}
JSON
bash scripts/make-sample-repo.sh sign "$REPO" "$PROGRAM/packagemanager.json"

export BRAMO_SYSTEM_ROOT="$ROOT"
export TMPDIR="$WORK/tmp"
export XDG_RUNTIME_DIR="$WORK/runtime"
unset BRAMO_TRUST_DIR

status=0
for package in bramo.sample.hello bramo.sample.hello.docs; do
    echo "== Mervik --action $ACTION $package"
    code=0
    "$PROGRAM/Mervik" --action "$ACTION" --product-id bramo.sample --product-ver 1.0 \
        --component-manifest "$REPO/packages/$package/manifest.json" \
        --install-dir "$INSTALL_DIR" --install-dir-id hello \
        --package-id "$package" --package-ver 1.0 || code=$?
    echo "exit code $code"
    [ "$code" -eq 0 ] || status=$code
done

echo "== files in $INSTALL_DIR"
if [ -d "$INSTALL_DIR" ]; then
    (cd "$INSTALL_DIR" && find . -type f | LC_ALL=C sort | sed 's|^\./||')
    [ -x "$INSTALL_DIR/bin/hello" ] && "$INSTALL_DIR/bin/hello" Mervik
else
    echo "(none)"
fi
echo "== package cache $DATA/packages"
if [ -d "$DATA/packages" ]; then
    (cd "$DATA/packages" && find . -type f | LC_ALL=C sort | sed 's|^\./||')
else
    echo "(none)"
fi
echo "== cache database $DATA/cache.db (component | product | install dir | package)"
sqlite3 "$DATA/cache.db" "SELECT c.id || ' ' || c.version || ' (' || c.type || ') | ' || p.id || ' ' || p.version
    || ' | ' || d.id || ' ' || d.path || ' | ' || k.id || ' ' || k.version
    FROM component_owner o JOIN component c ON c.record_id = o.component
    JOIN component p ON p.record_id = o.product JOIN install_dir d ON d.record_id = o.install_dir
    JOIN package k ON k.record_id = o.package ORDER BY c.id;"
echo "($(sqlite3 "$DATA/cache.db" 'SELECT COUNT(*) FROM component_owner;') owner rows)"
echo "logs: $WORK/tmp"
exit "$status"
