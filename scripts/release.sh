#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# `make release VERSION=X.Y.Z NOTES=FILE`: the whole release, in the order
# that cannot go wrong. Every check comes before the first change: a clean
# tree, a version newer than the last, a name and an address to sign the
# changelog with, the signing keys. Then the version is bumped everywhere,
# the changelog entry written from the notes, the release key put where
# Debian's tools look for it, all committed ("Release X.Y.Z") and tagged
# (signed), and every artefact built from the tag into OUT.
#
# NOTES: the notes for users, one a line ("- " or "* " starts a note, an
# indented line continues it). They become the Debian changelog's entry,
# and so the RPM's %changelog and the metainfo's release notes.
# The releaser's environment:
#   DEBFULLNAME, DEBEMAIL   who signs the changelog entry
#   TARVELIA_GPG_KEY        the OpenPGP key of the tag and the detached
#                           signatures (gpg asks for its passphrase itself)
#   TARVELIA_AUTHENTICODE_CERT, TARVELIA_AUTHENTICODE_KEY (and, for a key
#   with a passphrase, TARVELIA_AUTHENTICODE_PASSFILE): the certificate of
#   the Windows programs (scripts/authenticode.sh)
#   TARVELIA_UNSIGNED=1     a release without signatures, said as such
# Usage: release.sh X.Y.Z NOTES [OUT]   (NOTES from the top of the tree;
# OUT: build/release unless given)
set -eu
new="$1"
notes="$2"
out="${3:-build/release}"
source=$(cd "$(dirname "$0")/.." && pwd)
fail() {
    echo "release: $*" >&2
    exit 1
}
cd "$source"

# Checks.
echo "$new" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || fail "VERSION must be X.Y.Z, not '$new'"
[ -z "$(git status --porcelain)" ] || fail "the working tree has changes; commit or stash them first"
old=$(make -s version REV=HEAD)
dpkg --compare-versions "$new" gt "$old" || fail "$new is not newer than $old"
! git rev-parse --verify --quiet "refs/tags/v$new" >/dev/null || fail "the tag v$new exists"
git var GIT_COMMITTER_IDENT >/dev/null || fail "git has no name and address to commit with"
[ -n "${DEBFULLNAME:-}" ] || fail "DEBFULLNAME is not set: the changelog entry needs the releaser's name"
echo "${DEBEMAIL:-}" | grep -Eq '^[^@ <>]+@[^@ <>]+\.[^@ <>]+$' ||
    fail "DEBEMAIL is not set to an address: the changelog entry needs the releaser's"
distribution=$(dpkg-parsechangelog --show-field Distribution)
[ "$distribution" != UNRELEASED ] ||
    fail "debian/changelog's newest entry is UNRELEASED; a release writes its own entry from NOTES"
[ -f "$notes" ] || fail "no notes: NOTES=FILE names the notes for users, one a line"
entries=$(awk '
    /^[-*] / { if (note != "") print note; note = substr($0, 3); next }
    /^[ \t]+[^ \t]/ && note != "" { sub(/^[ \t]+/, ""); note = note " " $0; next }
    /^[ \t]*$/ { next }
    { print "release: a note begins with \"- \": " $0 > "/dev/stderr"; bad = 1 }
    END { if (note != "") print note; exit bad }' "$notes") || fail "$notes: not one note a line"
[ -n "$entries" ] || fail "$notes holds no notes"
if [ "${TARVELIA_UNSIGNED:-}" = 1 ]; then
    echo "release: UNSIGNED (TARVELIA_UNSIGNED=1): no signed tag, no signatures"
    unset TARVELIA_GPG_KEY TARVELIA_AUTHENTICODE_CERT TARVELIA_AUTHENTICODE_KEY
else
    [ -n "${TARVELIA_GPG_KEY:-}" ] || fail "TARVELIA_GPG_KEY is not set (or TARVELIA_UNSIGNED=1)"
    gpg --batch --list-secret-keys "$TARVELIA_GPG_KEY" >/dev/null 2>&1 ||
        fail "gpg has no secret key '$TARVELIA_GPG_KEY'"
    [ -r "${TARVELIA_AUTHENTICODE_CERT:-}" ] && [ -r "${TARVELIA_AUTHENTICODE_KEY:-}" ] ||
        fail "TARVELIA_AUTHENTICODE_CERT and TARVELIA_AUTHENTICODE_KEY must name the certificate and its key"
fi

echo "== release $new (after $old)"
# Until the commit, a failure leaves the tree as it was (it was clean).
committed=0
entry=$(mktemp)
trap 'rm -f "$entry"; [ "$committed" = 1 ] || git -C "$source" checkout -q -- .' EXIT
# The version: stated in CMakeLists.txt; the tests that pin what a user
# reads name it as text.
sed -i "s/^    VERSION $old\$/    VERSION $new/" CMakeLists.txt
pattern=$(echo "$old" | sed 's/\./\\./g')
git grep -l -P "(?<![0-9.])$pattern(?![0-9])" -- tests ':!tests/fuzz/corpus' ':!tests/platform/store/fixtures' |
    while read -r file; do
        perl -pi -e "s/(?<![0-9.])$pattern(?![0-9])/$new/g" "$file"
        echo "   $file"
    done

# The changelog entry, notes wrapped as Debian's tools write them.
{
    echo "tarvelia ($new-1) unstable; urgency=medium"
    echo
    echo "$entries" | while IFS= read -r note; do
        echo "$note" | fold -s -w 72 | sed 's/ *$//; 1s/^/  * /; 1!s/^/    /'
    done
    echo
    echo " -- $DEBFULLNAME <$DEBEMAIL>  $(LC_ALL=C date -R)"
    echo
    cat debian/changelog
} >"$entry"
cat "$entry" >debian/changelog
dpkg-parsechangelog --show-field Version >/dev/null
sed -n '1,/^ -- /p' debian/changelog

# The key a Debian packager checks the tarball's signature with.
if [ -n "${TARVELIA_GPG_KEY:-}" ]; then
    gpg --batch --armor --export --export-options export-minimal "$TARVELIA_GPG_KEY" \
        >debian/upstream/signing-key.asc
fi

git add -A CMakeLists.txt debian tests
git commit -q -m "Release $new"
committed=1
if [ -n "${TARVELIA_GPG_KEY:-}" ]; then
    git tag -s -u "$TARVELIA_GPG_KEY" -m "Tarvelia $new" "v$new"
    git tag -v "v$new" 2>&1 | grep -E '^gpg: (Good signature|using)' || fail "the tag v$new does not verify"
else
    git tag -a -m "Tarvelia $new" "v$new"
    echo "release: the tag v$new is UNSIGNED"
fi
echo "== committed $(git rev-parse --short HEAD) \"Release $new\", tagged v$new"
"$source/scripts/build-release.sh" "$out" "v$new"
echo "== done: push the commit and the tag (git push --follow-tags), publish $out"
