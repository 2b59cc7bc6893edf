#!/usr/bin/env bash
# Makes the two units the sample's bootstrapper installs, the installer and Mervik, as a product ships
# them, signed by the demo signer of the sample repository OUT (made first by scripts/make-sample-repo.sh
# OUT): OUT/units/installer and OUT/units/mervik hold the built programs with the unit's signed manifest
# and signed file list, and OUT/units/installer.tar.gz and mervik.tar.gz are their archives.
#
#   scripts/make-sample-units.sh OUT BIN ROOT
#
# BIN holds the built programs (installer, libTavrin.so, inst.en_US.qm, Mervik, libPelko.so and the
# libraries it loads on first use, libPelkoMsi.so and libPelkoConditions.so, pm.en_US.qm).
# The manifests name ROOT/opt/bramo-installer and ROOT/opt/mervik as the units' folders, ROOT/var/lib/mervik
# as Mervik's data and ROOT/var/cache/bramo as the installer's caches, for either role; a unit folder
# copied there as it is makes a working installation.
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"

[ $# -eq 3 ] || {
    sed -n '7p' "$0" >&2
    exit 3
}
OUT="$(cd "$1" && pwd)"
BIN="$(cd "$2" && pwd)"
ROOT="$(mkdir -p "$3" && cd "$3" && pwd)"
VERSION=1.0.0

source "$SOURCE/scripts/sample-packing.sh"

UNITS="$OUT/units"
rm -rf "$UNITS/installer" "$UNITS/mervik"
mkdir -p "$UNITS/installer" "$UNITS/mervik"

# unit FOLDER MANIFEST_NAME PROGRAMS...: the unit's signed file list over the programs and its signed
# manifest, then its archive UNITS/<folder name>.tar.gz.
unit() {
    local folder="$1" manifest="$2"
    shift 2
    local file
    for file in "$@"; do
        cp "$BIN/$file" "$folder/"
    done
    sign "$folder/$manifest"
    local entries="" name
    for name in "$@" "$manifest" "$manifest.sig"; do
        entries="$entries${entries:+,
        }{\"fileName\": \"$name\", \"sha256\": \"$(sha "$folder/$name")\"}"
    done
    cat >"$folder/filelist.json" <<JSON
{
    "id": "$(basename "$folder").files", "version": "$VERSION", "type": "filelistmanifest",
    "files": [
        $entries
    ]
}
JSON
    sign "$folder/filelist.json"
    (cd "$folder" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort |
        tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@1577934245 -cf - -T - |
        pack >"$UNITS/$(basename "$folder").tar.gz")
}

# The installer's manifest names its program's checksum and where Mervik lies; Mervik's names its data.
cat >"$UNITS/mervik/packagemanager.json" <<JSON
{
    "id": "bramo.mervik", "version": "$VERSION", "type": "packagemanager", "logFolderPrefix": "Mervik",
    "payloads": [{"fileName": "Mervik", "sha256": "$(sha "$BIN/Mervik")"}],
    "dataBaseLocation": $(both "$ROOT/var/lib/mervik/cache.db"),
    "unifiedPackagesCacheLocation": $(both "$ROOT/var/lib/mervik/packages")
}
JSON
unit "$UNITS/mervik" packagemanager.json Mervik libPelko.so libPelkoMsi.so libPelkoConditions.so pm.en_US.qm
cat >"$UNITS/installer/installer.json" <<JSON
{
    "id": "bramo.installer", "version": "$VERSION", "type": "installer", "logFolderPrefix": "BramoInstaller",
    "installerCacheLocation": $(both "$ROOT/var/cache/bramo/installer"),
    "downloadCacheLocation": $(both "$ROOT/var/cache/bramo/downloads"),
    "payloads": [{"fileName": "installer", "sha256": "$(sha "$BIN/installer")"}],
    "packages": [{"id": "bramo.mervik", "version": "$VERSION", "type": "packagemanager",
                  "installDir": {"id": "mervik", "linux": $(both "$ROOT/opt/mervik")}}]
}
JSON
unit "$UNITS/installer" installer.json installer libTavrin.so inst.en_US.qm
