#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Compiles the Windows version resource with the MinGW resource compiler, so
# a broken script fails here rather than first on Windows, and reads back
# the texts the record must hold.
set -eu
rc="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The host C preprocessor does; the MinGW compiler is not needed for this.
x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED \
    --input-format=rc --output-format=res "$rc" -o "$out"
/usr/bin/python3 - "$out" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
def utf16(text):
    return text.encode("utf-16-le")
for text in ["040904B0", "ProductName", "Tarvelia", "InternalName", "OriginalFilename",
             "Tarvelia.exe", "FileVersion", "ProductVersion", "1.01.0001"]:
    assert utf16(text) in data, text
# VS_FIXEDFILEINFO: signature, struct version, file MS/LS, product MS/LS ... os, type
at = data.index(struct.pack("<I", 0xFEEF04BD))
fields = struct.unpack("<13I", data[at:at + 52])
assert fields[2:6] == (0x00010001, 0x00000001, 0x00010001, 0x00000001), fields[2:6]
assert fields[8] == 4 and fields[9] == 1, fields[8:10]  # 32-bit Windows, an application
print("1 passed, 0 failed")
PY
