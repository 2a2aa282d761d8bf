#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Compiles the Windows version resource with the MinGW resource compiler, so
# a broken script fails here rather than first on Windows, and reads back
# the texts the record must hold, the manifest and the icon group, with the
# project's version in the record's forms.
# Usage: check_windres.sh RC VERSION
set -eu
rc="$1"
version="$2"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The host C preprocessor does; the MinGW compiler is not needed for this.
x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED \
    --input-format=rc --output-format=res "$rc" -o "$out"
/usr/bin/python3 - "$out" "$version" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
major, minor, patch = (int(part) for part in sys.argv[2].split("."))
def utf16(text):
    return text.encode("utf-16-le")
for text in ["040904B0", "ProductName", "Tarvelia", "InternalName", "OriginalFilename",
             "Tarvelia.exe", "FileVersion", "ProductVersion", f"{major}.{minor:02d}.{patch:04d}", "FileDescription",
             "CompanyName", "The Tarvelia developers", "LegalCopyright"]:
    assert utf16(text) in data, text
# Each resource: data size, header size, then type and name as 0xFFFF and a number.
kinds, at = {}, 0
while at + 8 <= len(data):
    size, header = struct.unpack("<II", data[at:at + 8])
    marker, kind = struct.unpack("<HH", data[at + 8:at + 12])
    if marker == 0xFFFF and size:
        kinds.setdefault(kind, []).append(data[at + header:at + header + size])
    at += (header + size + 3) & ~3
manifest, = kinds[24]
for text in [b"PerMonitorV2", b"true/pm", b"longPathAware", b"Microsoft.Windows.Common-Controls",
             b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", f'version="{major}.{minor}.0.{patch}"'.encode()]:
    assert text in manifest, text
group, = kinds[14]
reserved, kind, count = struct.unpack("<HHH", group[:6])
sides = sorted(group[6 + 14 * i] or 256 for i in range(count))
assert sides == [16, 20, 24, 32, 40, 48, 64, 256], sides
images = kinds[3]
assert sum(image.startswith(b"\x89PNG") for image in images) == 1  # the 256 px one
# VS_FIXEDFILEINFO: signature, struct version, file MS/LS, product MS/LS ... os, type
at = data.index(struct.pack("<I", 0xFEEF04BD))
fields = struct.unpack("<13I", data[at:at + 52])
assert fields[2:6] == (major << 16 | minor, patch, major << 16 | minor, patch), fields[2:6]
assert fields[8] == 4 and fields[9] == 1, fields[8:10]  # 32-bit Windows, an application
print("1 passed, 0 failed")
PY
