#!/usr/bin/env bash
# Makes the sample repository, signed by a demo signer whose root is generated on the first run: the
# product package the installer installs the sample product from (OUT/product: package manifest, content
# manifest, one folder per component: a Windows Installer runtime built with wixl, the zip tool with its
# shortcut, the tgz documentation, the CUP themes, the executable setup and the product itself), and the
# tool and documentation as zip and tgz packages for Mervik alone (OUT/packages). The bootstrapper form
# below adds the packed bootstrapper to OUT/product and names it in the package manifest, signed again.
#
#   scripts/make-sample-repo.sh OUT [SYSTEM_ROOT]   packages into OUT/packages; with SYSTEM_ROOT, the demo
#                                                   root goes into SYSTEM_ROOT/etc/bramo/trust
#   scripts/make-sample-repo.sh sign OUT FILE       writes FILE.sig with the demo signer of OUT
#   scripts/make-sample-repo.sh server-certificate OUT FOLDER
#                                                   FOLDER/server.pem and server.key: a TLS certificate
#                                                   for 127.0.0.1 issued by the demo root of OUT
#   scripts/make-sample-repo.sh bootstrapper OUT BIN ROOT [BASE_URL]
#                                                   the sample's bootstrapper with its two units, from the
#                                                   programs built in BIN (scripts/make-sample-bootstrapper.sh)
#
# BRAMO_SAMPLE_URL (e.g. https://127.0.0.1:8443) names where OUT/product is served: every payload, component
# manifest and the content manifest then carries its url below it, so the product package installs from
# its package manifest alone. The demo root and signer live in OUT/ca (or BRAMO_SAMPLE_CA_DIR); their keys never enter the repository.
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
    sed -n '9,17p' "$0" >&2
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

# server_certificate CA FOLDER: a TLS certificate for 127.0.0.1 issued by the demo root, with its key.
server_certificate() {
    local ca="$1" folder="$2"
    mkdir -p "$folder"
    cat > "$folder/server.cnf" <<'CNF'
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
authorityKeyIdentifier = keyid
CNF
    openssl req -new -newkey rsa:2048 -nodes -keyout "$folder/server.key" -out "$folder/server.csr" \
        -subj "/CN=127.0.0.1/O=Bramo Demo" 2>/dev/null
    openssl x509 -req -in "$folder/server.csr" -days 30 -CA "$ca/root.pem" -CAkey "$ca/root.key" \
        -CAcreateserial -CAserial "$folder/server.srl" -extfile "$folder/server.cnf" -extensions server_ext \
        -out "$folder/server.pem" 2>/dev/null
    chmod 600 "$folder/server.key"
    rm -f "$folder/server.csr" "$folder/server.cnf" "$folder/server.srl"
}

if [ "${1:-}" = sign ]; then
    [ $# -eq 3 ] || usage
    out="$(mkdir -p "$2" && cd "$2" && pwd)"
    sign "$(ca_dir "$out")" "$3"
    exit 0
fi
if [ "${1:-}" = bootstrapper ]; then
    shift
    exec bash "$SOURCE/scripts/make-sample-bootstrapper.sh" "$@"
fi
if [ "${1:-}" = server-certificate ]; then
    [ $# -eq 3 ] || usage
    out="$(mkdir -p "$2" && cd "$2" && pwd)"
    make_ca "$(ca_dir "$out")" >&2
    server_certificate "$(ca_dir "$out")" "$3"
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
# url RELATIVE: with BRAMO_SAMPLE_URL, the member naming where the file OUT/product/RELATIVE is served.
url() {
    [ -n "${BRAMO_SAMPLE_URL:-}" ] && echo ", \"url\": \"$BRAMO_SAMPLE_URL/$1\""
    return 0
}

# payload FOLDER FILE: the payload entry of a file of a component's folder, kept in the package cache; the
# licence is fetched with the manifests, as the wizard shows it before anything is installed.
payload() {
    local early=""
    [ "$2" = licence.html ] && early=', "preDownload": true'
    echo "{\"fileName\": \"$2\", \"size\": $(stat -c %s "$1/$2"), \"sha256\": \"$(sha256sum "$1/$2" | cut -d' ' -f1)\", \"cache\": true$early$(url "$(basename "$1")/$2")}"
}

# component OUT CA ID TYPE MEMBERS [FILE...]: the manifest of one folder of the product package (also the
# installer's description of the component), naming the FILEs already in OUT/product/ID as its payloads.
# MEMBERS are further JSON members.
component() {
    local out="$1" ca="$2" id="$3" type="$4" members="$5"
    shift 5
    local target="$out/product/$id" payloads="" file
    for file in "$@"; do
        payloads="${payloads:+$payloads, }$(payload "$target" "$file")"
    done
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

# archived OUT CA ID TYPE SOURCE_FOLDER MEMBERS: a component whose payload is the folder packed as TYPE.
archived() {
    local out="$1" ca="$2" id="$3" type="$4" folder="$5" members="$6"
    mkdir -p "$out/product/$id"
    pack "$type" "$folder" "$out/product/$id/$id.$type"
    component "$out" "$ca" "$id" "$type" "$members" "$id.$type"
}

# file_list OUT CA ID SOURCE_FOLDER MEMBERS: a CUP component: a zip of the folder's files below "app",
# which its signed "filelist.json" maps to the install folder, with that list and its signature.
file_list() {
    local out="$1" ca="$2" id="$3" folder="$4" members="$5"
    local target="$out/product/$id" stage entries="" file
    stage="$(mktemp -d)"
    mkdir -p "$target" "$stage/app"
    cp -R "$folder/." "$stage/app/"
    while IFS= read -r file; do
        entries="${entries:+$entries,
        }{\"fileName\": \"app/$file\", \"shared\": false, \"sha256\": \"$(sha256sum "$stage/app/$file" | cut -d' ' -f1)\"}"
    done < <(cd "$stage/app" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    cat > "$stage/filelist.json" <<JSON
{
    "id": "$id.files", "version": "$VERSION", "type": "filelistmanifest", "versionedFilesSupport": false,
    "folderMapping": {"app": "[InstallDir]"},
    "files": [
        $entries
    ]
}
JSON
    sign "$ca" "$stage/filelist.json"
    find "$stage" -exec touch -h -d @1577934245 {} +
    pack zip "$stage" "$target/$id.cup"
    rm -rf "$stage"
    component "$out" "$ca" "$id" cup "$members" "$id.cup"
}

# installer_package OUT CA ID SOURCE_FOLDER MEMBERS: a Windows Installer component built with wixl from the
# folder's "runtime.wxs", whose @VERSION@ becomes the product version.
installer_package() {
    local out="$1" ca="$2" id="$3" folder="$4" members="$5"
    local target="$out/product/$id" stage
    stage="$(mktemp -d)"
    mkdir -p "$target"
    cp -R "$folder/." "$stage/"
    sed -i "s/@VERSION@/$VERSION.0/" "$stage/runtime.wxs"
    (cd "$stage" && wixl -o "$target/$id.msi" runtime.wxs)
    rm -rf "$stage"
    component "$out" "$ca" "$id" msi "$members" "$id.msi"
}

# entry OUT ID: the content manifest's entry of a component: its manifest and signature as payloads.
entry() {
    local out="$1" id="$2"
    local manifest="$out/product/$id/manifest.json"
    sed -e '$d' "$manifest" | sed -e '/"payloads"/d'
    cat <<JSON
    "payloads": [
        {"fileName": "$id/manifest.json", "size": $(stat -c %s "$manifest"), "sha256": "$(sha256sum "$manifest" | cut -d' ' -f1)"$(url "$id/manifest.json")},
        {"fileName": "$id/manifest.json.sig", "size": $(stat -c %s "$manifest.sig"), "sha256": "$(sha256sum "$manifest.sig" | cut -d' ' -f1)"$(url "$id/manifest.json.sig")}
    ]
}
JSON
}

COMPONENTS=(bramo.sample.runtime bramo.sample.hello bramo.sample.hello.docs bramo.sample.themes
    bramo.sample.setup bramo.sample)

product() {
    local out="$1" ca="$2"
    rm -rf "$out/product"
    mkdir -p "$out/product"
    local exact="[$VERSION,$VERSION]"
    # A later version of the tool replaces the earlier ones, whichever product installed them.
    local upgrades=""
    if [ "$VERSION" != 1.0 ]; then
        upgrades='"coexistence": {"upgrades": [{"version": "[1.0,'"$VERSION"')", "action": "remove"}]},'
    fi
    installer_package "$out" "$ca" bramo.sample.runtime "$SOURCE/samples/hello/runtime" \
        '"display": {"localized": {"language": "en-us", "title": "Hello runtime", "version": "'"$VERSION"'"}},
    "msiInfo": {"productCode": "{5B1C2D3E-4F50-4A61-9B72-8C93A4B5C6D7}",
                "upgradeCode": "{6C2D3E4F-5061-4B72-8C83-9DA4B5C6D7E8}"},
    "msiInstallProperties": {"INSTALLDIR": "[InstallDir]/runtime"},'
    archived "$out" "$ca" bramo.sample.hello zip "$SOURCE/samples/hello/tool" \
        '"display": {"localized": {"language": "en-us", "title": "Hello tool", "version": "'"$VERSION"'"}},'"$upgrades"'
    "dependencies": [{"id": "bramo.sample.runtime", "version": "'"$exact"'", "type": "required"}],
    "shortcuts": [{"id": "bramo.sample.hello", "fileName": "[InstallDir]/bin/hello",
                   "workingDirectory": "[InstallDir]",
                   "localized": [{"language": "en-us", "directory": "[CommonStartMenuPrograms]/Bramo Sample",
                                  "title": "Hello", "description": "Greets the world"}]}],'
    archived "$out" "$ca" bramo.sample.hello.docs tgz "$SOURCE/samples/hello/docs" \
        '"display": {"localized": {"language": "en-us", "title": "Hello documentation", "version": "'"$VERSION"'"}},
    "dependencies": [{"id": "bramo.sample.hello", "version": "'"$exact"'", "type": "required"}],'
    file_list "$out" "$ca" bramo.sample.themes "$SOURCE/samples/hello/themes" \
        '"display": {"localized": {"language": "en-us", "title": "Hello themes", "version": "'"$VERSION"'"}},'
    mkdir -p "$out/product/bramo.sample.setup"
    cp "$SOURCE/samples/hello/setup/setup.sh" "$out/product/bramo.sample.setup/"
    component "$out" "$ca" bramo.sample.setup exe \
        '"display": {"localized": {"language": "en-us", "title": "Hello configuration", "version": "'"$VERSION"'"}},
    "installParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["install", "[InstallDir]"]},
    "repairParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["install", "[InstallDir]"]},
    "removeParameters": {"fileName": "[Payload]/setup.sh", "parameters": ["remove", "[InstallDir]"]},
    "exitCodes": {"success": [0]},' setup.sh
    mkdir -p "$out/product/bramo.sample"
    cp "$SOURCE/samples/hello/licence.html" "$out/product/bramo.sample/"
    component "$out" "$ca" bramo.sample product \
        '"display": {"localized": {"language": "en-us", "title": "Bramo Sample", "arpName": "Bramo Sample",
                               "version": "'"$VERSION"'", "licenseText": {"fileName": "[Payload]/licence.html"}}},
    "arp": {"id": "BramoSample", "publisher": "Bramo Demo"},
    "preRequisites": {
        "requireTempFolder": true,
        "supportedOS": {"type": "critical", "supported": [{"type": "debian", "version": "[4.0,)"}]}
    },
    "dependencies": [
        {"id": "bramo.sample.hello", "version": "'"$exact"'", "type": "required"},
        {"id": "bramo.sample.hello.docs", "version": "'"$exact"'", "type": "recommended", "visible": true},
        {"id": "bramo.sample.themes", "version": "'"$exact"'", "type": "recommended", "visible": true},
        {"id": "bramo.sample.setup", "version": "'"$exact"'", "type": "required"}
    ],' licence.html
    {
        echo '{'
        echo '    "id": "bramo.sample.content", "version": "'"$VERSION"'", "type": "contentmanifest",'
        echo '    "manifestVersion": "1.3",'
        echo '    "packages": ['
        local id separator=""
        for id in "${COMPONENTS[@]}"; do
            [ -n "$separator" ] && echo "$separator"
            entry "$out" "$id"
            separator=','
        done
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
        {"id": "bramo.sample", "version": "$VERSION", "type": "product", "language": "en-us",
         "display": {"localized": {"language": "en-us", "title": "Bramo Sample", "version": "$VERSION",
                                   "description": "A greeting tool with its documentation and themes."}}}
    ],
    "includes": [
        {
            "id": "bramo.sample.content", "version": "$VERSION", "type": "contentmanifest",
            "payloads": [{"fileName": "content.json",
                          "sha256": "$(sha256sum "$out/product/content.json" | cut -d' ' -f1)"$(url content.json)}]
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
