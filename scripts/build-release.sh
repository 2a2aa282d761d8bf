#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# Every artefact of one release, each built from the same source tarball,
# in OUT with one SHA256SUMS: the tarball, the Debian source and binary
# packages (the tarball as their .orig), the RPM, the Windows zip and
# installer. With TARVELIA_GPG_KEY the tarball and SHA256SUMS get detached
# signatures (NAME.asc); with TARVELIA_AUTHENTICODE_CERT and _KEY the
# Windows programs are signed (scripts/authenticode.sh). Each signature is
# verified before the release is called done; without keys it says UNSIGNED.
# DEB_BUILD_OPTIONS=nocheck skips both packages' own test runs;
# TARVELIA_RELEASE_WITHOUT=windows leaves out the Windows pair.
# Usage: build-release.sh OUT [REV]   (REV: the commit or tag, HEAD unless given)
set -eu
out="$1"
rev="${2:-HEAD}"
source=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out/work"
out=$(cd "$out" && pwd)
work="$out/work"
signed=yes
[ -n "${TARVELIA_GPG_KEY:-}" ] || signed=""

echo "== the tarball of $rev ($(git -C "$source" rev-parse --short "$rev^{commit}"))"
tarball=$("$source/scripts/dist.sh" "$out" "$rev")
name=$(basename "$tarball" .tar.xz)
version="${name#tarvelia-}"
(cd "$out" && sha256sum -c --quiet "$name.tar.xz.sha256")
rm "$tarball.sha256"
echo "   $name.tar.xz"
sign() {
    if [ -n "$signed" ]; then
        gpg --batch --yes --armor --detach-sign --local-user "$TARVELIA_GPG_KEY" --output "$1.asc" "$1"
        gpg --batch --verify "$1.asc" "$1" 2>&1 | grep '^gpg: Good signature' >/dev/null ||
            { echo "build-release.sh: the signature of $1 does not verify" >&2; exit 1; }
        echo "   $(basename "$1").asc: signed by $TARVELIA_GPG_KEY"
    else
        echo "   $(basename "$1"): UNSIGNED (no TARVELIA_GPG_KEY)"
    fi
}
sign "$tarball"
nocheck=""
case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) nocheck=yes ;; esac
log() {
    "$@" >"$work/step.log" 2>&1 || { tail -n 40 "$work/step.log" >&2; exit 1; }
}

echo "== the Debian packages"
mkdir "$work/deb"
orig="$work/deb/tarvelia_$version.orig.tar.xz"
cp "$tarball" "$orig"
[ -z "$signed" ] || cp "$tarball.asc" "$orig.asc"
tar -xJf "$orig" -C "$work/deb"
(cd "$work/deb/$name" && log dpkg-buildpackage -us -uc)
debian=$(dpkg-parsechangelog --file "$work/deb/$name/debian/changelog" --show-field Version)
cmp -s "$tarball" "$orig"
cp "$work/deb/tarvelia_${debian}_amd64.deb" "$work/deb/tarvelia_$debian.dsc" \
    "$work/deb/tarvelia_$debian.debian.tar.xz" "$out/"
echo "   tarvelia_${debian}_amd64.deb, tarvelia_$debian.dsc (its .orig: $name.tar.xz)"

echo "== the RPM"
log "$source/scripts/build-rpm.sh" "$tarball" "$work/rpm" ${nocheck:+--without check}
cp "$work"/rpm/RPMS/x86_64/"$name"-*.x86_64.rpm "$out/"
echo "   $(cd "$out" && ls "$name"-*.x86_64.rpm)"

windows="Tarvelia-$version-win64.zip Tarvelia-$version-win64-setup.exe"
case " ${TARVELIA_RELEASE_WITHOUT:-} " in
*" windows "*) windows="" ;;
*)
    echo "== the Windows zip and installer"
    mkdir "$work/windows"
    tar -xJf "$tarball" -C "$work/windows"
    log make -C "$work/windows/$name" windows-build WINDOWS_PRESET=windows
    for file in $windows; do
        cp "$work/windows/$name/build/windows/package/$file" "$out/"
    done
    mkdir "$work/zip"
    (cd "$work/zip" && unzip -q "$out/Tarvelia-$version-win64.zip")
    # Those the installer holds are signed as these are, in one build.
    for program in "$work/zip/Tarvelia-$version-win64/Tarvelia.exe" "$out/Tarvelia-$version-win64-setup.exe"; do
        if [ -n "${TARVELIA_AUTHENTICODE_CERT:-}" ]; then
            osslsigncode verify -CAfile "$TARVELIA_AUTHENTICODE_CERT" -in "$program" >"$work/verify.log" 2>&1 ||
                { cat "$work/verify.log" >&2; exit 1; }
            echo "   $(basename "$program"): Authenticode signature verified"
        else
            echo "   $(basename "$program"): UNSIGNED (no TARVELIA_AUTHENTICODE_CERT)"
        fi
    done
    ;;
esac

rm -rf "$work"
cd "$out"
# shellcheck disable=SC2086
sha256sum "$name.tar.xz" "tarvelia_${debian}_amd64.deb" "tarvelia_$debian.dsc" "tarvelia_$debian.debian.tar.xz" \
    "$name"-*.x86_64.rpm $windows >SHA256SUMS
sign "$out/SHA256SUMS"
echo "== $out"
ls -l
