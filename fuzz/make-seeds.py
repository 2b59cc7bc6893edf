#!/usr/bin/env python3
"""Makes the seed corpus of every fuzz target (fuzz/corpus/<target>/) from the test fixtures and the texts
the tests read, and the dictionary of manifest keys from the readers' sources. Run again after the tests
gain cases; it replaces only the files named "seed-*", never a regression input."""

import glob
import hashlib
import io
import json
import os
import re
import subprocess
import tarfile
import tempfile
import zipfile
import gzip

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FUZZ = os.path.join(ROOT, "fuzz")
CORPUS = os.path.join(FUZZ, "corpus")

MANIFEST_TARGETS = {
    "component": "unified_package_manifest", "product": "unified_package_manifest",
    "zip": "unified_package_manifest", "tgz": "unified_package_manifest", "msi": "unified_package_manifest",
    "cup": "unified_package_manifest", "exe": "unified_package_manifest", "rpm": "unified_package_manifest",
    "installer": "installer_manifest", "packagemanager": "package_manager_manifest",
    "bootstrapper": "bootstrapper_manifest", "channelmanifest": "channel_manifest",
    "contentmanifest": "content_manifest", "packagemanifest": "product_manifest",
    "sessionmanifest": "session_manifest", "statemanifest": "state_manifest",
    "filelistmanifest": "file_list_manifest", "downloadconfig": "download_configuration_manifest",
    "sharedmanifest": "shared_manifest",
}


def clear_seeds(target):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    for path in glob.glob(os.path.join(folder, "seed-*")):
        os.remove(path)
    return folder


def add_seed(target, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    folder = os.path.join(CORPUS, target)
    name = "seed-" + hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def test_sources():
    return sorted(glob.glob(os.path.join(ROOT, "tests", "**", "*.cpp"), recursive=True))


def raw_strings(text):
    # C++ raw string literals R"d( ... )d"; adjacent literals are joined as the compiler would.
    for match in re.finditer(r'R"([a-z]*)\((.*?)\)\1"', text, re.S):
        yield match.group(2)


def json_texts():
    found = []
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "data", "**", "*.json"), recursive=True)):
        with open(path, "rb") as source:
            found.append(source.read())
    for path in test_sources():
        with open(path, encoding="utf-8", errors="replace") as source:
            for literal in raw_strings(source.read()):
                try:
                    json.loads(literal)
                except ValueError:
                    continue
                found.append(literal.encode("utf-8"))
    return found


def manifest_type(document):
    if isinstance(document, dict):
        value = document.get("type")
        if isinstance(value, str):
            return value
    return None


def make_json_seeds():
    for target in set(MANIFEST_TARGETS.values()) | {"json_document"}:
        clear_seeds(target)
    keys = set()
    for data in json_texts():
        add_seed("json_document", data)
        document = json.loads(data.decode("utf-8", errors="replace"))
        # Each family's reader gets every manifest: most share the header and many of the records.
        if manifest_type(document) in MANIFEST_TARGETS:
            for target in set(MANIFEST_TARGETS.values()):
                add_seed(target, data)
        collect_keys(document, keys)
    # The encodings the wrapper detects, and the shapes that stress it.
    sample = '{"id": "Studio", "version": "1.0", "list": [1, -2.5e3, true, null, "\\u00e9"]}'
    add_seed("json_document", sample.encode("utf-16-le"))
    add_seed("json_document", b"\xfe\xff" + sample.encode("utf-16-be"))
    add_seed("json_document", b"\xff\xfe\x00\x00" + sample.encode("utf-32-le"))
    add_seed("json_document", b"\xef\xbb\xbf" + sample.encode("utf-8"))
    add_seed("json_document", "[" * 64 + "]" * 64)
    return keys


def collect_keys(document, keys):
    if isinstance(document, dict):
        for key, value in document.items():
            keys.add(key)
            collect_keys(value, keys)
    elif isinstance(document, list):
        for value in document:
            collect_keys(value, keys)


def make_manifest_dictionary(keys):
    for pattern in ("core/manifest/reader/*.cpp", "core/manifest/*.cpp", "core/packagemanager/manifest/*.cpp"):
        for path in glob.glob(os.path.join(ROOT, pattern)):
            with open(path, encoding="utf-8") as source:
                for word in re.findall(r'QStringLiteral\("([A-Za-z][A-Za-z0-9_.-]{0,40})"\)', source.read()):
                    keys.add(word)
    lines = ["# Keys and names of the manifests, as JSON strings (made by fuzz/make-seeds.py)."]
    for key in sorted(keys):
        if re.fullmatch(r"[A-Za-z0-9_.\- ]{1,40}", key):
            lines.append('"\\"%s\\""' % key)
    lines += ['"{"', '"}"', '"["', '"]"', '":"', '","', '"true"', '"false"', '"null"', '"\\\\u0000"',
              '"1.0.0.0"', '"-1"', '"1e309"']
    with open(os.path.join(FUZZ, "dictionaries", "manifest.dict"), "w") as out:
        out.write("\n".join(lines) + "\n")


def string_arguments(line):
    return [bytes(item, "utf-8").decode("unicode_escape") for item in re.findall(r'"((?:[^"\\]|\\.)*)"', line)]


def make_command_line_seeds():
    options = set()
    for target, tests in (("installer_command_line", "BootstrapperInstaller*Test.cpp"),
                          ("mervik_command_line", "PackageManagerCommandLine*Test.cpp")):
        clear_seeds(target)
        paths = glob.glob(os.path.join(ROOT, "tests", "**", tests), recursive=True)
        paths += glob.glob(os.path.join(ROOT, "tests", "core", "commandline", "CommandLineParserBaseTest.cpp"))
        for path in paths:
            with open(path, encoding="utf-8") as source:
                for line in source:
                    arguments = [a for a in string_arguments(line) if a.startswith("-")]
                    if arguments:
                        add_seed(target, "\n".join(string_arguments(line)))
        add_seed(target, "--action\ninstall\n--product-id\nStudio\n--product-ver\n1.0\n--silent")
    with open(os.path.join(ROOT, "core", "commandline", "CommandLineOptionNames.h"), encoding="utf-8") as source:
        options.update(re.findall(r'QStringLiteral\("([a-z-]+)"\)', source.read()))
    lines = ["# Option names and values of the command lines (made by fuzz/make-seeds.py)."]
    for name in sorted(options):
        lines += ['"--%s"' % name, '"--%s="' % name]
    for word in ("install", "modify", "repair", "remove", "unregister", "downloadonly", "update",
                 "complete-session", "accept", "decline", "yes", "no", "http://user:pw@127.0.0.1:8080",
                 "key=value", "\\x0a"):
        lines.append('"%s"' % word)
    with open(os.path.join(FUZZ, "dictionaries", "command_line.dict"), "w") as out:
        out.write("\n".join(lines) + "\n")


def make_text_seeds():
    clear_seeds("version")
    for text in ("5\n1.02\n 1. 2 \t.3\n007.1", "1.2.3.4-beta.1+build.5\n1.0-rc-1\n1.0+exp.sha.5114f85",
                 "2147483647.2147483647.2147483647.2147483647\n2147483648\n1.99999999999",
                 "[1.0,2.0)\n(,2.0]\n[1.2.3]\n1.5\n(1.0,)", "4.2.1.qualifier-1200\n4.2.1_v2012",
                 "1.0-alpha..1\n1.0+\nv1.0\n[2.0,1.0]\n(1.0,1.0)"):
        add_seed("version", text)
    clear_seeds("custom_output")
    for text in ("ini\nName Flag\nVersion=007\r\n\r\nName=Tool=x\nFlag=True\n",
                 "\nName \nName = Tool\nVersion=1", "ini\nFlag\n[section]\nVersion=2",
                 'json\nName Other\n{"Version": [1], "Name": "x", "Other": 1}',
                 'xml\nFlag Name\n<a><b><variable name="Version" value="3" type="numeric" extra="1"/></b>'
                 '<variable name="Flag" value="false" type="bool"/><variable name="Name" value="v" type="date"/></a>',
                 'xml\n\n<a><variable name="Version" value="x1" type="numeric"/><broken></a>'):
        add_seed("custom_output", text)
    clear_seeds("meta_variables")
    for text in ("A=/opt/T\nB=[A]/bin\n%%\n[A]/bin\n[B] and [A]", "A=[A]\n%%\n[A]",
                 "A=1[B]\nB=2[A]\n%%\ngo [A]", "A=[\nB=never\n%%\n[A]B]", "^P=parent\nC=[P]-[P]\n%%\n[C]/[Nobody]",
                 "N=42\nE=\n%%\nv[N]<[E]>[[N]]"):
        add_seed("meta_variables", text)
    clear_seeds("condition")
    for text in ("flag=false\nName=\n%%\n!flag && [Name] == ''", "Selected=true\n%%\nSelected",
                 "Version=12\n%%\n[Version] >= 10 && [Version] < 13", "a=1\n%%\na &&", "%%\nvoid 0",
                 "x=abc\n%%\n'[x]'.length == 3 || Math.max(1, 2) == 2", "^Up=true\n%%\nUp || missing"):
        add_seed("condition", text)


def make_archive_seeds():
    clear_seeds("archive")
    files = {"bin/tool": b"#!/bin/sh\necho tool\n", "share/doc/readme.txt": b"Read me\n" * 20, "empty": b""}

    def tar_bytes(mode, extra=()):
        buffer = io.BytesIO()
        with tarfile.open(fileobj=buffer, mode=mode) as archive:
            for name, content in files.items():
                info = tarfile.TarInfo(name)
                info.size = len(content)
                archive.addfile(info, io.BytesIO(content))
            for info in extra:
                archive.addfile(info, io.BytesIO(b""))
        return buffer.getvalue()

    def link(name, target, kind):
        info = tarfile.TarInfo(name)
        info.type = kind
        info.linkname = target
        return info

    add_seed("archive", tar_bytes("w"))
    add_seed("archive", tar_bytes("w:gz"))
    add_seed("archive", tar_bytes("w:bz2"))
    add_seed("archive", tar_bytes("w", [link("inside", "bin/tool", tarfile.SYMTYPE),
                                        link("hard", "bin/tool", tarfile.LNKTYPE)]))
    add_seed("archive", tar_bytes("w", [link("out", "../../outside", tarfile.SYMTYPE),
                                        link("abs", "/etc/hostname", tarfile.LNKTYPE)]))
    add_seed("archive", tar_bytes("w", [link("dirlink", "..", tarfile.SYMTYPE)]))
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w") as archive:
        for name in ("../escape", "/absolute", "a/../../b", "ok/file"):
            info = tarfile.TarInfo(name)
            archive.addfile(info, io.BytesIO(b""))
    add_seed("archive", buffer.getvalue())
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in files.items():
            archive.writestr(name, content)
        archive.writestr("../zip-escape", b"x")
    add_seed("archive", buffer.getvalue())
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        archive.writestr("stored.txt", b"stored\n")
    add_seed("archive", buffer.getvalue())
    add_seed("archive", gzip.compress(b"one compressed stream\n" * 10))
    corrupt = bytearray(gzip.compress(b"crc checked\n" * 10))
    corrupt[-6] ^= 0xFF
    add_seed("archive", bytes(corrupt))


def make_signature_seeds():
    # The fuzz CA's certificate is kept in fuzz/trust; its key only lives while the seeds are made.
    clear_seeds("signature")
    payload = b"Bramo fuzz payload\n"
    with tempfile.TemporaryDirectory() as work:
        def run(*arguments):
            subprocess.run(arguments, cwd=work, check=True, capture_output=True)

        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
            "-days", "36500", "-subj", "/CN=Bramo Fuzz Root", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
        run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", "signer.key", "-out", "signer.csr",
            "-subj", "/CN=Bramo Fuzz Signer")
        with open(os.path.join(work, "ext.cnf"), "w") as ext:
            ext.write("keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
        run("openssl", "x509", "-req", "-in", "signer.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "signer.pem", "-days", "36500", "-extfile", "ext.cnf")
        with open(os.path.join(work, "payload.txt"), "wb") as out:
            out.write(payload)
        variants = [("sha256", []), ("sha512", []), ("sha1", []), ("sha256", ["-certfile", "ca.pem"]),
                    ("sha256", ["-noattr"])]
        for index, (digest, extra) in enumerate(variants):
            run("openssl", "cms", "-sign", "-binary", "-in", "payload.txt", "-signer", "signer.pem", "-inkey",
                "signer.key", "-md", digest, "-outform", "DER", "-out", "sig%d" % index, *extra)
            with open(os.path.join(work, "sig%d" % index), "rb") as source:
                add_seed("signature", source.read())
        run("openssl", "cms", "-sign", "-binary", "-in", "payload.txt", "-signer", "signer.pem", "-inkey",
            "signer.key", "-outform", "PEM", "-out", "pem")
        with open(os.path.join(work, "pem"), "rb") as source:
            add_seed("signature", source.read())
        os.makedirs(os.path.join(FUZZ, "trust"), exist_ok=True)
        with open(os.path.join(work, "ca.pem"), "rb") as source, \
                open(os.path.join(FUZZ, "trust", "fuzz-root.pem"), "wb") as out:
            out.write(source.read())


if __name__ == "__main__":
    os.makedirs(os.path.join(FUZZ, "dictionaries"), exist_ok=True)
    make_manifest_dictionary(make_json_seeds())
    make_command_line_seeds()
    make_text_seeds()
    make_archive_seeds()
    make_signature_seeds()
