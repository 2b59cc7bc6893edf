#!/usr/bin/env bash
# Lays out the sample's bootstrapper as a product ships it, signed by the demo signer of the sample
# repository OUT (made first by scripts/make-sample-repo.sh OUT): the bootstrapper program with its signed
# manifest, and the two units it installs, the installer and Mervik, each a tar.gz of the built programs
# with the unit's signed manifest and signed file list (scripts/make-sample-units.sh).
#
#   scripts/make-sample-bootstrapper.sh OUT BIN ROOT [BASE_URL]
#
# BIN holds the built programs (bootstrapper, libBodrik.so, bootstrapper.en_US.qm, installer,
# libTavrin.so, inst.en_US.qm, Mervik, libPelko.so, libPelkoMsi.so, libPelkoConditions.so, pm.en_US.qm). The
# units install into ROOT/opt/bramo-installer and ROOT/opt/mervik, Mervik keeps its data in
# ROOT/var/lib/mervik and the installer its caches in ROOT/var/cache/bramo, for either role.
#
# Without BASE_URL: OUT/bootstrapper holds the program and its "packages" folder with both unit archives
# and the sample's product package (OUT/product), so a run needs no network at all.
# With BASE_URL (e.g. https://127.0.0.1:PORT, serving OUT): OUT/bootstrapper-online holds only the program
# and its manifest, whose units are downloaded from BASE_URL/units/ and whose product package is found
# through the channel manifest BASE_URL/channel/channelmanifest.json, which lists the product package
# BASE_URL/product/packagemanifest.json (made by make-sample-repo.sh with BRAMO_SAMPLE_URL=BASE_URL/product,
# so that its content, component manifests and payloads come from the server as well).
# Either way the product package gets the bootstrapper archive OUT/product/bramo.bootstrapper.tar.gz (the
# program and its signed manifest), which its package manifest, signed again, names as its bootstrapper:
# a download-only run of the installer lays it into the download folder beside the packages.
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"

[ $# -ge 3 ] && [ $# -le 4 ] || {
    sed -n '7p' "$0" >&2
    exit 3
}
OUT="$(cd "$1" && pwd)"
BIN="$(cd "$2" && pwd)"
ROOT="$(mkdir -p "$3" && cd "$3" && pwd)"
BASE_URL="${4:-}"
VERSION=1.0.0

source "$SOURCE/scripts/sample-packing.sh"
size() { stat -c %s "$1"; }

if [ -n "$BASE_URL" ]; then
    TARGET="$OUT/bootstrapper-online"
else
    TARGET="$OUT/bootstrapper"
fi
UNITS="$OUT/units"
rm -rf "$TARGET"
mkdir -p "$TARGET"
bash "$SOURCE/scripts/make-sample-units.sh" "$OUT" "$BIN" "$ROOT"

# tool ID TYPE NAME FOLDER EXTRA: the bootstrapper manifest's entry of a unit.
url_base="${BASE_URL:-https://127.0.0.1:9}"
tool() {
    local id="$1" type="$2" name="$3" folder="$4" extra="$5"
    local archive="$UNITS/$name.tar.gz"
    cat <<JSON
        {
            "id": "$id", "version": "$VERSION", "type": "$type", "logFolderPrefix": "$name",
            "installDir": {"linux": $(both "[SystemDrive]/opt/$folder")},
            "installSize": {"installDir": $(du -sb "$UNITS/$name" | cut -f1)},
            "payloads": [{"fileName": "$name.tar.gz", "url": "$url_base/units/$name.tar.gz",
                          "size": $(size "$archive"), "sha256": "$(sha "$archive")"}]$extra
        }
JSON
}

for file in bootstrapper libBodrik.so bootstrapper.en_US.qm; do
    cp "$BIN/$file" "$TARGET/"
done
includes=""
if [ -n "$BASE_URL" ]; then
    includes="
        {
            \"id\": \"bramo.sample.channel\", \"version\": \"1.0\", \"type\": \"channelmanifest\",
            \"packageVersion\": \"[1.0,2.0)\",
            \"payloads\": [
                {\"fileName\": \"channelmanifest.json\", \"url\": \"$BASE_URL/channel/channelmanifest.json\"},
                {\"fileName\": \"channelmanifest.json.sig\", \"url\": \"$BASE_URL/channel/channelmanifest.json.sig\"}
            ]
        }
    "
fi
caches=",
            \"installerCacheLocation\": $(both "$ROOT/var/cache/bramo/installer"),
            \"downloadCacheLocation\": $(both "$ROOT/var/cache/bramo/downloads")"
cat >"$TARGET/bootstrapper.json" <<JSON
{
    "id": "bramo.bootstrapper", "version": "$VERSION", "type": "bootstrapper", "manifestVersion": "1.0",
    "minimalInstallerVersion": "$VERSION", "minimalPackageManagerVersion": "$VERSION",
    "startupProduct": {"id": "bramo.sample", "packageId": "bramo.sample.package", "version": "1.0",
                       "language": "en-us"},
    "logFolderPrefix": "BramoSetup",
    "adminRightsRequired": false,
    "display": {"localized": {"language": "en-us", "title": "Bramo Sample Setup"}},
    "payloads": [{"fileName": "bootstrapper", "sha256": "$(sha "$TARGET/bootstrapper")"}],
    "packages": [
$(tool bramo.installer installer installer bramo-installer "$caches"),
$(tool bramo.mervik packagemanager mervik mervik "")
    ],
    "includes": [$includes]
}
JSON
sign "$TARGET/bootstrapper.json"

# The product package names this bootstrapper, the program with its signed manifest packed, which a
# download-only run lays into its download folder beside the packages; the package manifest is signed
# again before anything that names its checksum is made.
product="$OUT/product/packagemanifest.json"
archive="$OUT/product/bramo.bootstrapper.tar.gz"
(cd "$TARGET" && tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@1577934245 -cf - \
    bootstrapper libBodrik.so bootstrapper.en_US.qm bootstrapper.json bootstrapper.json.sig) |
    pack >"$archive"
archive_url="${BRAMO_SAMPLE_URL:-${BASE_URL:+$BASE_URL/product}}"
include="        {\"id\": \"bramo.bootstrapper\", \"version\": \"$VERSION\", \"type\": \"bootstrapper\", \"payloads\": [{\"fileName\": \"bramo.bootstrapper.tar.gz\", \"size\": $(size "$archive"), \"sha256\": \"$(sha "$archive")\"${archive_url:+, \"url\": \"$archive_url/bramo.bootstrapper.tar.gz\"}}]},"
# A bootstrapper made before over the same package is replaced.
awk -v include="$include" '!/"type": "bootstrapper"/ { print } /^    "includes": \[$/ { print include }' \
    "$product" >"$product.new"
mv "$product.new" "$product"
sign "$product"

if [ -n "$BASE_URL" ]; then
    mkdir -p "$OUT/channel"
    cat >"$OUT/channel/channelmanifest.json" <<JSON
{
    "id": "bramo.sample.channel", "version": "1.0", "type": "channelmanifest", "manifestVersion": "1.0",
    "packages": [
        {
            "id": "bramo.sample.package", "version": "1.0", "type": "packagemanifest",
            "payloads": [
                {"fileName": "packagemanifest.json", "url": "$BASE_URL/product/packagemanifest.json",
                 "size": $(size "$product"), "sha256": "$(sha "$product")"},
                {"fileName": "packagemanifest.json.sig",
                 "url": "$BASE_URL/product/packagemanifest.json.sig", "size": $(size "$product.sig")}
            ]
        }
    ]
}
JSON
    sign "$OUT/channel/channelmanifest.json"
else
    # The payloads travel with the bootstrapper, in the folders named by each unit's object id, beside
    # the product package the installer is started with.
    mkdir -p "$TARGET/packages/bramo.installer,v=$VERSION" "$TARGET/packages/bramo.mervik,v=$VERSION"
    cp "$UNITS/installer.tar.gz" "$TARGET/packages/bramo.installer,v=$VERSION/"
    cp "$UNITS/mervik.tar.gz" "$TARGET/packages/bramo.mervik,v=$VERSION/"
    # The bootstrapper archive is one file in both places: it is large and nothing changes it.
    find "$OUT/product" -mindepth 1 -maxdepth 1 ! -name bramo.bootstrapper.tar.gz -exec cp -r {} "$TARGET/packages/" \;
    ln "$archive" "$TARGET/packages/bramo.bootstrapper.tar.gz"
fi
echo "$TARGET/bootstrapper"
