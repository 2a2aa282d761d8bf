#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Signs a Windows program in place (Authenticode, SHA-256) with the
# releaser's certificate: TARVELIA_AUTHENTICODE_CERT (PEM or DER, with its
# chain) and TARVELIA_AUTHENTICODE_KEY, the private key. A key with a
# passphrase reads it from the file TARVELIA_AUTHENTICODE_PASSFILE (a pipe
# will do); TARVELIA_AUTHENTICODE_TIMESTAMP names a time-stamping server.
# Nothing of these is printed. Without a certificate the program stays
# unsigned, and the script says so: a developer's build.
# Usage: authenticode.sh FILE [NAME]   (NAME: what to call it, FILE's name unless given)
set -eu
file="$1"
name="${2:-${file##*/}}"
if [ -z "${TARVELIA_AUTHENTICODE_CERT:-}" ] || [ -z "${TARVELIA_AUTHENTICODE_KEY:-}" ]; then
    echo "authenticode: $name is UNSIGNED (no TARVELIA_AUTHENTICODE_CERT and TARVELIA_AUTHENTICODE_KEY)"
    exit 0
fi
signed="$file.signed"
rm -f "$signed"
set -- -certs "$TARVELIA_AUTHENTICODE_CERT" -key "$TARVELIA_AUTHENTICODE_KEY"
[ -z "${TARVELIA_AUTHENTICODE_PASSFILE:-}" ] || set -- "$@" -readpass "$TARVELIA_AUTHENTICODE_PASSFILE"
[ -z "${TARVELIA_AUTHENTICODE_TIMESTAMP:-}" ] || set -- "$@" -ts "$TARVELIA_AUTHENTICODE_TIMESTAMP"
if ! osslsigncode sign "$@" -h sha256 -n Tarvelia -i https://tarvelia.example/ \
    -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    cat "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    echo "authenticode: signing $name failed" >&2
    exit 1
fi
rm -f "$signed.log"
mv "$signed" "$file"
echo "authenticode: $name signed"
