#!/usr/bin/env bash
# Makes the sample repository: the sample product's packages (zip and tgz) with their unified package
# manifests, signed by a demo signer whose root is generated on the first run, and the product package
# the installer installs them from (OUT/product: package manifest, content manifest, one folder per
# component).
#
#   scripts/make-sample-repo.sh OUT [SYSTEM_ROOT]   packages into OUT/packages; with SYSTEM_ROOT, the demo
#                                                   root goes into SYSTEM_ROOT/etc/bramo/trust
#   scripts/make-sample-repo.sh sign OUT FILE       writes FILE.sig with the demo signer of OUT
#
# The demo root and signer live in OUT/ca (or BRAMO_SAMPLE_CA_DIR); their keys never enter the repository.
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
    sed -n '5,7p' "$0" >&2
    exit 3
}

ca_dir() {
    echo "${BRAMO_SAMPLE_CA_DIR:-$1/ca}"
}

make_ca() {
    local ca="$1"
    [ -f "$ca/root.pem" ] && [ -f "$ca/signer.pem" ] && [ -f "$ca/signer.key" ] && return
    mkdir -p "$ca"
    chmod 700 "$ca"
    cat > "$ca/extensions.cnf" <<'CNF'
[root_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[signer_ext]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF
    openssl req -new -newkey rsa:3072 -nodes -keyout "$ca/root.key" -out "$ca/root.csr" \
        -subj "/CN=Bramo Demo Root/O=Bramo Demo" 2>/dev/null
    openssl x509 -req -in "$ca/root.csr" -days 3650 -set_serial 1 -signkey "$ca/root.key" \
        -extfile "$ca/extensions.cnf" -extensions root_ext -out "$ca/root.pem" 2>/dev/null
    openssl req -new -newkey rsa:3072 -nodes -keyout "$ca/signer.key" -out "$ca/signer.csr" \
        -subj "/CN=Bramo Demo Signer/O=Bramo Demo" 2>/dev/null
    openssl x509 -req -in "$ca/signer.csr" -days 825 -set_serial 2 -CA "$ca/root.pem" -CAkey "$ca/root.key" \
        -extfile "$ca/extensions.cnf" -extensions signer_ext -out "$ca/signer.pem" 2>/dev/null
    chmod 600 "$ca/root.key" "$ca/signer.key"
    rm -f "$ca/root.csr" "$ca/signer.csr"
    echo "made the demo root and signer in $ca"
}

sign() {
    local ca="$1" file="$2"
    openssl cms -sign -binary -in "$file" -signer "$ca/signer.pem" -inkey "$ca/signer.key" -md sha256 \
        -outform DER -out "$file.sig"
}

# pack KIND SOURCE_FOLDER ARCHIVE: the same bytes on every run for the same content.
pack() {
    local kind="$1" folder="$2" archive="$3"
    rm -f "$archive"
    if [ "$kind" = zip ]; then
        (cd "$folder" && find . -mindepth 1 | LC_ALL=C sort | sed 's|^\./||' |
            TZ=UTC zip -q -X -@ "$archive")
    else
        # Entries named without a leading "./", as the top-level entries of the folder.
        (cd "$folder" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort |
            tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@1577934245 -czf "$archive" -T -)
    fi
}

# package OUT CA ID TYPE SOURCE_FOLDER
package() {
    local out="$1" ca="$2" id="$3" type="$4" folder="$5"
    local target="$out/packages/$id"
    local payload="$id.$type"
    mkdir -p "$target"
    pack "$type" "$folder" "$target/$payload"
    local sha
    sha=$(sha256sum "$target/$payload" | cut -d' ' -f1)
    local size
    size=$(stat -c %s "$target/$payload")
    cat > "$target/manifest.json" <<JSON
{
    "id": "$id",
    "version": "1.0",
    "type": "$type",
    "language": "en-us",
    "payloads": [
        {"fileName": "$payload", "size": $size, "sha256": "$sha", "cache": true}
    ]
}
JSON
    sign "$ca" "$target/manifest.json"
    echo "$target/manifest.json"
}

if [ "${1:-}" = sign ]; then
    [ $# -eq 3 ] || usage
    out="$(mkdir -p "$2" && cd "$2" && pwd)"
    sign "$(ca_dir "$out")" "$3"
    exit 0
fi
[ $# -ge 1 ] && [ $# -le 2 ] || usage
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ca="$(ca_dir "$out")"
make_ca "$ca"
package "$out" "$ca" bramo.sample.hello zip "$SOURCE/samples/hello/tool"
package "$out" "$ca" bramo.sample.hello.docs tgz "$SOURCE/samples/hello/docs"
mkdir -p "$out/trust"
cp "$ca/root.pem" "$out/trust/demo-root.pem"
# component OUT CA ID TYPE SOURCE_FOLDER MEMBERS: one folder of the product package, with the component's
# manifest (also the installer's description of it) and its payload. MEMBERS are further JSON members.
component() {
    local out="$1" ca="$2" id="$3" type="$4" folder="$5" members="$6"
    local target="$out/product/$id"
    mkdir -p "$target"
    local payloads=""
    if [ -n "$folder" ]; then
        local payload="$id.$type"
        pack "$type" "$folder" "$target/$payload"
        payloads="{\"fileName\": \"$payload\", \"size\": $(stat -c %s "$target/$payload"), \"sha256\": \"$(sha256sum "$target/$payload" | cut -d' ' -f1)\", \"cache\": true}"
    fi
    cat > "$target/manifest.json" <<JSON
{
    "id": "$id",
    "version": "$VERSION",
    "type": "$type",
    "language": "en-us",
    "installDir": {"id": "bramo.sample", "linux": {"perMachine": "[SystemDrive]/opt/bramo-sample",
                                                  "perUser": "[SystemDrive]/opt/bramo-sample"}},
    $members
    "payloads": [$payloads]
}
JSON
    sign "$ca" "$target/manifest.json"
}

# entry OUT ID: the content manifest's entry of a component: its manifest and signature as payloads.
entry() {
    local out="$1" id="$2"
    local manifest="$out/product/$id/manifest.json"
    sed -e '$d' "$manifest" | sed -e '/"payloads"/d'
    cat <<JSON
    "payloads": [
        {"fileName": "$id/manifest.json", "size": $(stat -c %s "$manifest"), "sha256": "$(sha256sum "$manifest" | cut -d' ' -f1)"},
        {"fileName": "$id/manifest.json.sig", "size": $(stat -c %s "$manifest.sig")}
    ]
}
JSON
}

product() {
    local out="$1" ca="$2"
    rm -rf "$out/product"
    mkdir -p "$out/product"
    # A later version of the tool replaces the earlier ones, whichever product installed them.
    local upgrades=""
    if [ "$VERSION" != 1.0 ]; then
        upgrades='"coexistence": {"upgrades": [{"version": "[1.0,'"$VERSION"')", "action": "remove"}]},'
    fi
    component "$out" "$ca" bramo.sample.hello zip "$SOURCE/samples/hello/tool" \
        '"display": {"localized": {"language": "en-us", "title": "Hello tool"}},'"$upgrades"
    component "$out" "$ca" bramo.sample.hello.docs tgz "$SOURCE/samples/hello/docs" \
        '"display": {"localized": {"language": "en-us", "title": "Hello documentation"}},
    "dependencies": [{"id": "bramo.sample.hello", "version": "['"$VERSION,$VERSION"']", "type": "required"}],'
    component "$out" "$ca" bramo.sample product "" \
        '"display": {"localized": {"language": "en-us", "title": "Bramo Sample"}},
    "arp": {"id": "BramoSample", "publisher": "Bramo Demo"},
    "dependencies": [
        {"id": "bramo.sample.hello", "version": "['"$VERSION,$VERSION"']", "type": "required"},
        {"id": "bramo.sample.hello.docs", "version": "['"$VERSION,$VERSION"']", "type": "recommended",
         "visible": true}
    ],'
    {
        echo '{'
        echo '    "id": "bramo.sample.content", "version": "'"$VERSION"'", "type": "contentmanifest",'
        echo '    "manifestVersion": "1.3",'
        echo '    "packages": ['
        entry "$out" bramo.sample.hello
        echo ','
        entry "$out" bramo.sample.hello.docs
        echo ','
        entry "$out" bramo.sample
        echo '    ]'
        echo '}'
    } > "$out/product/content.json"
    cat > "$out/product/packagemanifest.json" <<JSON
{
    "id": "bramo.sample.package",
    "version": "$VERSION",
    "type": "packagemanifest",
    "language": "en-us",
    "manifestVersion": "1.3",
    "minimalInstallerVersion": "1.0",
    "buildDate": "2026-01-05T10:00:00Z",
    "postDate": "2026-01-06T08:00:00Z",
    "productDisplayVersion": "$VERSION",
    "productLineId": "bramo.sample",
    "productLineName": "Bramo Sample",
    "productLineVersion": "$VERSION",
    "productRelease": "gold",
    "packages": [
        {"id": "bramo.sample", "version": "$VERSION", "type": "product", "language": "en-us"}
    ],
    "includes": [
        {
            "id": "bramo.sample.content", "version": "$VERSION", "type": "contentmanifest",
            "payloads": [{"fileName": "content.json",
                          "sha256": "$(sha256sum "$out/product/content.json" | cut -d' ' -f1)"}]
        }
    ]
}
JSON
    sign "$ca" "$out/product/packagemanifest.json"
    echo "$out/product/packagemanifest.json"
}

VERSION="${BRAMO_SAMPLE_VERSION:-1.0}"
product "$out" "$ca"
if [ $# -eq 2 ]; then
    mkdir -p "$2/etc/bramo/trust"
    cp "$ca/root.pem" "$2/etc/bramo/trust/demo-root.pem"
    echo "trusted the demo root in $2/etc/bramo/trust"
fi
