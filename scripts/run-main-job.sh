#!/usr/bin/env bash
# The main job: builds the bootstrapper, the installer and Mervik, makes the sample repository with the
# sample's bootstrapper, and installs the sample product as a user does: the bootstrapper's silent run
# (bootstrapper --silent --eula accept) installs the installer and Mervik into a demo system root and
# starts the installer's silent install of the sample product. Then it shows the tools, the installed files, the
# shortcuts, the package state, the cache-database rows and the Add/Remove Programs entry. "modify" changes
# the installed components with the installed installer's silent modify, "remove" removes the product with
# its silent remove, after which the installer's self-removal takes the installer, its caches and Mervik.
#
#   scripts/run-main-job.sh [install|modify|remove] [--https] [--installer] [--components VALUE]
#
# --https (install only) serves the repository from nginx on 127.0.0.1 over HTTPS, with a server
# certificate issued by the demo root that the system root trusts: the bootstrapper downloads the two tools
# and finds the product's package manifest through its channel manifest, and the installer fetches the
# content, the component manifests and every payload over the loopback connection.
# --installer (install only) skips the bootstrapper: the two programs are shipped into the system root as
# the bootstrapper would lay them out and the installer is started directly with the product package
# (--package-path), or with --https with the served package manifest alone.
# --components passes the installer's components value (e.g. default:+bramo.sample.themes:-bramo.sample.hello.docs).
#
# BRAMO_MAIN_JOB_DIR (default /tmp/bramo-main-job) holds the repository and the system root "root";
# BUILD_DIR (default build/release) the build; JOBS the build's parallel jobs. BRAMO_MAIN_JOB_BIN names a
# folder with the programs already built (bootstrapper, libBodrik.so, bootstrapper.en_US.qm, installer,
# libTavrin.so, inst.en_US.qm, Mervik, libPelko.so, libPelkoMsi.so, libPelkoConditions.so, pm.en_US.qm)
# and skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."

# usage REASON: the reason and the usage line, on standard error.
usage() {
    echo "run-main-job: $1" >&2
    sed -n '10p' "$0" | sed 's/^# *//; s/^/usage: /' >&2
    exit 3
}
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
    # The whole opening comment, however long it grows: every line from the second up to the first that
    # is no comment.
    awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
    exit 0
fi

ACTION=install
HTTPS=0
DIRECT=0
COMPONENTS=""
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    ACTION="$1"
    shift
fi
while [ $# -gt 0 ]; do
    case "$1" in
    --https) HTTPS=1 ;;
    --installer) DIRECT=1 ;;
    --components)
        [ $# -ge 2 ] || usage "--components needs a value"
        COMPONENTS="$2"
        shift
        ;;
    *) usage "unknown option $1" ;;
    esac
    shift
done
case "$ACTION" in
install | modify | remove) ;;
*) usage "unknown action $ACTION" ;;
esac
[ "$HTTPS" = 0 ] || [ "$ACTION" = install ] || usage "--https goes with install only"
[ "$DIRECT" = 0 ] || [ "$ACTION" = install ] || usage "--installer goes with install only"
WORK="${BRAMO_MAIN_JOB_DIR:-/tmp/bramo-main-job}"
ROOT="$WORK/root"
REPO="$WORK/repo"
INSTALLER="$ROOT/opt/bramo-installer"
MERVIK="$ROOT/opt/mervik"
DATA="$ROOT/var/lib/mervik"
CACHES="$ROOT/var/cache/bramo"
INSTALL_DIR="$ROOT/opt/bramo-sample"
PRODUCT=(--product-id bramo.sample --product-lang en-us)
# Whether anything is there to change is known before anything is built.
if [ "$ACTION" != install ] && [ ! -x "$INSTALLER/installer" ]; then
    if [ "$ACTION" = remove ]; then
        echo "run-main-job: nothing is installed in $ROOT: there is nothing to remove" >&2
    else
        echo "run-main-job: no installer in $INSTALLER: install first" >&2
    fi
    exit 1
fi

if [ -n "${BRAMO_MAIN_JOB_BIN:-}" ]; then
    BIN="$BRAMO_MAIN_JOB_BIN"
    if [ ! -d "$BIN" ]; then
        echo "run-main-job: BRAMO_MAIN_JOB_BIN names no folder: $BIN" >&2
        exit 1
    fi
else
    BUILD_DIR="${BUILD_DIR:-build/release}"
    echo "== build the bootstrapper, the installer and Mervik ($BUILD_DIR)"
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target bootstrapper installer Mervik >/dev/null
    BIN="$BUILD_DIR/bin"
fi

PACKAGE="$REPO/product"
BASE_URL=""
if [ "$HTTPS" = 1 ]; then
    # The demo root that signs the repository also issues the server's certificate; the system root
    # trusts it once make-sample-repo.sh has put it there.
    echo "== nginx on 127.0.0.1 over HTTPS ($WORK/nginx)"
    mkdir -p "$REPO"
    bash scripts/make-sample-repo.sh server-certificate "$REPO" "$WORK/tls"
    bash scripts/loopback-nginx.sh stop "$WORK/nginx"
    PORT="$(bash scripts/loopback-nginx.sh start "$WORK/nginx" "$REPO" "$WORK/tls/server.pem" "$WORK/tls/server.key")"
    trap 'bash scripts/loopback-nginx.sh stop "$WORK/nginx"' EXIT
    BASE_URL="https://127.0.0.1:$PORT"
    export BRAMO_SAMPLE_URL="$BASE_URL/product"
    echo "serving $REPO at $BASE_URL"
fi
echo "== sample repository ($REPO)"
mkdir -p "$ROOT"
bash scripts/make-sample-repo.sh "$REPO" "$ROOT"
# The bootstrapper with the two tools it installs; the tools' folders serve the direct form as well. Every
# action makes it, so the product package names it after a modify as after an install.
BOOTSTRAPPER="$(bash scripts/make-sample-repo.sh bootstrapper "$REPO" "$BIN" "$ROOT" $BASE_URL)"
if [ "$HTTPS" = 1 ]; then
    # The installer gets the signed package manifest alone and fetches the rest from the server.
    PACKAGE="$WORK/https-package"
    rm -rf "$PACKAGE"
    mkdir -p "$PACKAGE"
    cp "$REPO/product/packagemanifest.json" "$REPO/product/packagemanifest.json.sig" "$PACKAGE/"
    unset BRAMO_SAMPLE_URL
fi

mkdir -p "$DATA" "$WORK/tmp" "$WORK/runtime" "$WORK/home"
chmod 700 "$WORK/runtime"
if [ "$DIRECT" = 1 ]; then
    # Both programs as the bootstrapper lays them out: each in a folder of its own beside its signed
    # manifest, which names the program's checksum, and its signed file list. Both roles use the same
    # folders, so the run does not depend on the user.
    rm -rf "$INSTALLER" "$MERVIK"
    mkdir -p "$INSTALLER" "$MERVIK"
    cp -a "$REPO/units/installer/." "$INSTALLER/"
    cp -a "$REPO/units/mervik/." "$MERVIK/"
fi

export BRAMO_SYSTEM_ROOT="$ROOT"
export TMPDIR="$WORK/tmp"
export XDG_RUNTIME_DIR="$WORK/runtime"
export XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config" XDG_CACHE_HOME="$WORK/home/cache"
if [ "$HTTPS" = 1 ]; then
    # Downloads reach the loopback server only; nothing else is sent anywhere.
    export BRAMO_STATISTICS_DISABLE=1
    unset BRAMO_SUPPRESS_INTERNET_CONNECTION
else
    # The sample needs nothing from the network.
    export BRAMO_SUPPRESS_INTERNET_CONNECTION=1
fi
unset BRAMO_TRUST_DIR BRAMO_PROXY

program="$INSTALLER/installer"
case "$ACTION" in
install)
    if [ "$DIRECT" = 1 ]; then
        arguments=(--silent --eula accept --action install --package-path "$PACKAGE" "${PRODUCT[@]}"
            --product-ver 1.0)
    else
        # The bootstrapper hands its own arguments on to the installer, with the product, its package
        # path and the log folder added.
        program="$BOOTSTRAPPER"
        arguments=(--silent --eula accept)
    fi
    ;;
modify) arguments=(--silent --eula accept --action modify "${PRODUCT[@]}") ;;
remove) arguments=(--silent --action remove "${PRODUCT[@]}") ;;
esac
if [ -n "$COMPONENTS" ]; then
    arguments+=(--components "$COMPONENTS")
fi
echo "== $(basename "$program") ${arguments[*]}"
status=0
"$program" "${arguments[@]}" || status=$?
echo "exit code $status"
if [ "$ACTION" = remove ]; then
    # The self-removal runs detached, from a copy of the installer below TMPDIR; what follows would read
    # the files it is deleting.
    self_removal_runs() {
        local command
        for command in /proc/[0-9]*/cmdline; do
            # A process may end between the listing and the read: its cmdline is then gone.
            { tr '\0' ' ' <"$command"; } 2>/dev/null | grep -q -- "^$TMPDIR/[^ ]*/installer .*--self-remove" && return 0
        done
        return 1
    }
    for wait in $(seq 1 600); do
        self_removal_runs || break
        sleep 0.1
    done
fi

echo "== tools"
for folder in "$INSTALLER" "$MERVIK"; do
    if [ -d "$folder" ]; then
        (cd "$folder" && find . -type f | LC_ALL=C sort | sed "s|^\./|${folder#"$ROOT"/}/|")
    else
        echo "(no ${folder#"$ROOT"/})"
    fi
done

echo "== files in $INSTALL_DIR"
if [ -d "$INSTALL_DIR" ]; then
    (cd "$INSTALL_DIR" && find . -type f | LC_ALL=C sort | sed 's|^\./||')
    [ -x "$INSTALL_DIR/bin/hello" ] && "$INSTALL_DIR/bin/hello" installer
else
    echo "(none)"
fi
echo "== shortcuts"
(find "$ROOT/usr/share/applications" "$XDG_DATA_HOME/applications" -name '*.desktop' 2>/dev/null || true) |
    LC_ALL=C sort | grep . || echo "(none)"
echo "== package state"
find "$CACHES/installer" -name state.json 2>/dev/null | LC_ALL=C sort | grep . || echo "(none)"
echo "== cache database $DATA/cache.db (component | product | install dir | package)"
if [ -f "$DATA/cache.db" ]; then
    # The product's own row names no product.
    sqlite3 "$DATA/cache.db" "SELECT c.id || ' ' || c.version || ' (' || c.type || ') | '
        || coalesce(p.id || ' ' || p.version, '-') || ' | ' || d.id || ' ' || d.path || ' | ' || k.id || ' '
        || k.version FROM component_owner o JOIN component c ON c.record_id = o.component
        LEFT JOIN component p ON p.record_id = o.product JOIN install_dir d ON d.record_id = o.install_dir
        JOIN package k ON k.record_id = o.package ORDER BY c.id;"
    echo "($(sqlite3 "$DATA/cache.db" 'SELECT COUNT(*) FROM component_owner;') owner rows)"
else
    echo "(no database)"
fi
echo "== Add/Remove Programs entries"
# An administrator's entries are the machine's, a user's are in the user's own hive.
entries=""
for REGISTRY in "$ROOT/var/lib/bramo/registry/machine.db" "$XDG_CONFIG_HOME/bramo/registry/user.db"; do
    if [ -f "$REGISTRY" ]; then
        entries+=$(sqlite3 "$REGISTRY" "SELECT k.name || ': ' || group_concat(v.name || '=' || v.data, ', ')
            FROM registry_keys k JOIN registry_keys u ON k.parent = u.id
            LEFT JOIN registry_values v ON v.key = k.id AND v.data <> ''
            WHERE u.folded = 'uninstall' GROUP BY k.id ORDER BY k.name;")
    fi
done
echo "${entries:-(none)}"
echo "logs: $WORK/tmp"
exit "$status"
