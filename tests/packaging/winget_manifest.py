#!/usr/bin/env python3
"""The winget manifest that scripts/build-windows.sh leaves beside the installer: written by
winget-manifest.sh for the built installer, each of its three files valid against our schema
of its type, the three agreeing on the package, the installer's SHA-256 that of the file, both
scopes with their switch ahead of /D=; and the schemas reject the faults they are there for.

Usage: winget_manifest.py MANIFEST_SCRIPT SETUP_EXE SCHEMA_DIR VERSION
"""
import copy
import hashlib
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema
import yaml

script, setup, schema_dir, version = sys.argv[1:5]
schema_dir = pathlib.Path(schema_dir)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def errors(schema, document):
    validator = jsonschema.Draft7Validator(schema)
    return [e.message for e in validator.iter_errors(document)]


with tempfile.TemporaryDirectory() as out:
    subprocess.run(["bash", script, setup, out], check=True)
    files = sorted(p.name for p in pathlib.Path(out).iterdir())
    package = "Tavimor.Tavimor"
    names = {"version": f"{package}.yaml", "installer": f"{package}.installer.yaml",
             "defaultLocale": f"{package}.locale.en-US.yaml"}
    check(files == sorted(names.values()), f"the manifest's files are {files}")
    manifests = {kind: yaml.safe_load((pathlib.Path(out) / name).read_text(encoding="utf-8"))
                 for kind, name in names.items() if (pathlib.Path(out) / name).exists()}

schemas = {kind: json.loads((schema_dir / f"{kind}.schema.json").read_text())
           for kind in names}
for kind, manifest in manifests.items():
    for message in errors(schemas[kind], manifest):
        failures.append(f"{kind}: {message}")
    check(manifest.get("ManifestType") == kind, f"{kind}: ManifestType {manifest.get('ManifestType')}")
    check(manifest.get("PackageIdentifier") == package, f"{kind}: another package")
    check(manifest.get("PackageVersion") == version, f"{kind}: PackageVersion is not {version}")

installer = manifests.get("installer", {})
sha = hashlib.sha256(pathlib.Path(setup).read_bytes()).hexdigest().upper()
check(installer.get("InstallerType") == "nullsoft", "the installer type is not nullsoft")
check(installer.get("AppsAndFeaturesEntries", [{}])[0].get("DisplayVersion") == version,
      "the Apps & features version is not the file version")
# scope | the mode switch that must come before /D= in every mode
expected = {"user": "/CurrentUser", "machine": "/AllUsers"}
scopes = {}
for entry in installer.get("Installers", []):
    scope = entry.get("Scope")
    scopes[scope] = entry
    check(entry.get("InstallerSha256", "").upper() == sha, f"{scope}: InstallerSha256 is not the file's")
    check(entry.get("InstallerUrl", "").endswith("/" + pathlib.Path(setup).name),
          f"{scope}: the address does not end in the installer's name")
    switches = entry.get("InstallerSwitches", {})
    for mode in ("Silent", "SilentWithProgress"):
        check(switches.get(mode, "").split() == ["/S", expected.get(scope)],
              f"{scope}: {mode} is {switches.get(mode)!r}")
    check(switches.get("Interactive") == expected.get(scope), f"{scope}: Interactive switch")
    check(switches.get("InstallLocation") == "/D=<INSTALLPATH>", f"{scope}: InstallLocation switch")
check(sorted(scopes) == ["machine", "user"], f"the scopes are {sorted(scopes)}")

# The schemas catch a broken manifest: kind | change | what it stands for
def set_path(document, path, value):
    target = document
    for key in path[:-1]:
        target = target[key]
    if value is None:
        del target[path[-1]]
    else:
        target[path[-1]] = value

faults = [
    ("installer", ["Installers", 0, "InstallerSha256"], "ABC123", "a short hash"),
    ("installer", ["Installers", 0, "Scope"], "everyone", "an unknown scope"),
    ("installer", ["InstallerType"], "nsis", "an unknown installer type"),
    ("installer", ["Installers", 1, "Architecture"], None, "an installer without architecture"),
    ("installer", ["Installers", 0, "InstallerSwitches", "Quiet"], "/S", "a misspelt switch"),
    ("installer", ["ManifestVersion"], "1.5.0", "an older manifest version"),
    ("version", ["PackageIdentifier"], "Tavimor", "an identifier without publisher part"),
    ("version", ["PackageVersion"], "1.0/0", "a version with a slash"),
    ("defaultLocale", ["License"], None, "a locale without licence"),
    ("defaultLocale", ["ManifestType"], "locale", "the wrong manifest type"),
]
for kind, path, value, what in faults:
    if kind not in manifests:
        continue
    broken = copy.deepcopy(manifests[kind])
    try:
        set_path(broken, path, value)
    except (KeyError, IndexError):
        failures.append(f"{what}: the manifest has no {path}")
        continue
    check(errors(schemas[kind], broken), f"the {kind} schema accepts {what}")

if failures:
    print("FAIL:\n  " + "\n  ".join(failures), file=sys.stderr)
    sys.exit(1)
print(f"PASS: winget manifest of {pathlib.Path(setup).name} valid; {len(faults)} broken ones refused")
