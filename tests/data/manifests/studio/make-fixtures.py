#!/usr/bin/env python3
"""Rebuilds content.json from content.template.json and packages/*.json, then writes the SHA-256 of every
referenced file of this folder into the references that name it (product.json -> content.json,
channel.json -> product.json and bootstrapper.json). Run after editing any fixture here."""
import hashlib
import json
import pathlib

here = pathlib.Path(__file__).resolve().parent


def write(path, data):
    path.write_text(json.dumps(data, indent=4, ensure_ascii=False) + "\n")


content = json.loads((here / "content.template.json").read_text())
order = ["studio-runtime", "studio-core", "studio-docs", "studio-eclipse"]
content["packages"] = [json.loads((here / "packages" / f"{name}.json").read_text()) for name in order]
write(here / "content.json", content)


def refresh(manifest_name, keys):
    path = here / manifest_name
    data = json.loads(path.read_text())
    for key in keys:
        for reference in data.get(key, []):
            payloads = reference["payloads"]
            for payload in payloads if isinstance(payloads, list) else [payloads]:
                target = here / payload["fileName"]
                if target.exists():
                    payload["sha256"] = hashlib.sha256(target.read_bytes()).hexdigest()
    write(path, data)


refresh("product.json", ["includes"])
refresh("channel.json", ["packages", "includes"])
