# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The source release and what a distribution makes of it: `make dist`
into a throwaway folder, the tarball unpacked, the Debian packages built
from the unpacked tree."""
import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"^project\(Tarvelia\s+VERSION ([0-9.]+)", cmake.read(), re.M).group(1)


def debian_version():
    """The newest entry's version in debian/changelog: upstream-revision."""
    return subprocess.run(["dpkg-parsechangelog", "--file", os.path.join(SOURCE, "debian", "changelog"),
                           "--show-field", "Version"], check=True, capture_output=True, text=True).stdout.strip()


def clean_environment(**settings):
    """This environment without what an outer make or package build passed
    down (its job server, its build options), plus `settings`."""
    env = {name: value for name, value in os.environ.items()
           if name not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "DEB_BUILD_OPTIONS")}
    return {**env, **settings}


def head():
    """The commit checked out now: a test names it, so that a commit made
    while it runs changes nothing."""
    return subprocess.run(["git", "-C", SOURCE, "rev-parse", "HEAD"], check=True, capture_output=True,
                          text=True).stdout.strip()


def make_dist(into, rev):
    """The tarball `make dist` writes of commit `rev`, here into `into`."""
    made = subprocess.run(["make", "-s", "-C", SOURCE, "dist", f"DIST_DIR={into}", f"REV={rev}"],
                          check=True, capture_output=True, text=True, env=clean_environment())
    return made.stdout.splitlines()[-1]


def unpack(tarball, into):
    """The tarball's one top folder, unpacked into `into`."""
    os.makedirs(into, exist_ok=True)
    subprocess.run(["tar", "-xJf", tarball, "-C", into], check=True)
    [top] = os.listdir(into)
    return os.path.join(into, top)


def debian_source(tarball, into, keys=None):
    """The tree a Debian packager builds from: the release tarball beside it
    as the .orig, byte for byte, and the tree unpacked from that. With
    `keys`, the tarball is signed and debian/upstream/signing-key.asc holds
    their public key, as a release fills it."""
    os.makedirs(into)
    name, version = os.path.basename(tarball)[:-len(".tar.xz")].rsplit("-", 1)
    orig = os.path.join(into, f"{name}_{version}.orig.tar.xz")
    shutil.copyfile(tarball, orig)
    tree = os.path.join(into, f"{name}-{version}")
    subprocess.run(["tar", "-xJf", orig, "-C", into], check=True)
    if keys:
        keys.sign(orig)
        with open(os.path.join(tree, "debian", "upstream", "signing-key.asc"), "w", encoding="utf-8") as key:
            key.write(keys.public_key())
    return tree


def debian_build(tree, *options, env=None, umask=None):
    """dpkg-buildpackage in `tree`: the artefacts beside it by suffix, and the log."""
    jobs = min(len(os.sched_getaffinity(0)), 4)
    result = subprocess.run(["dpkg-buildpackage", "-us", "-uc", f"-J{jobs}", *options],
                            cwd=tree, env=clean_environment(**(env or {})),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            preexec_fn=None if umask is None else lambda: os.umask(umask))
    log = os.path.join(os.path.dirname(tree), "build.log")
    with open(log, "w", encoding="utf-8") as out:
        out.write(result.stdout)
    if result.returncode != 0:
        raise AssertionError(f"dpkg-buildpackage failed:\n{result.stdout[-6000:]}")
    made = {os.path.basename(path): path for path in glob.glob(os.path.join(os.path.dirname(tree), "*"))
            if os.path.isfile(path)}
    return made, log


def set_aside(made, into):
    """The files of `made` ({name: path}) moved into the folder `into`, for a
    later build that writes the same names: {name: new path}."""
    os.makedirs(into)
    return {name: shutil.move(path, os.path.join(into, name)) for name, path in made.items()}


def files_naming(root, needle):
    """The files under `root` (relative paths) that hold the bytes `needle`,
    read as the tools that use them read them: gzip unpacked, an ELF file's
    compressed debug sections uncompressed, a symbolic link's target."""
    found = []
    with tempfile.TemporaryDirectory() as scratch:
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                if os.path.islink(path):
                    data = os.fsencode(os.readlink(path))
                else:
                    with open(path, "rb") as file:
                        data = file.read()
                    if data.startswith(b"\x1f\x8b"):
                        data = gzip.decompress(data)
                    elif data.startswith(b"\x7fELF"):
                        plain = os.path.join(scratch, "elf")
                        subprocess.run(["objcopy", "--decompress-debug-sections", path, plain], check=True,
                                       capture_output=True)
                        with open(plain, "rb") as file:
                            data = file.read()
                if needle in data:
                    found.append(os.path.relpath(path, root))
    return sorted(found)


def changelog_entries():
    """Each entry of debian/changelog as dpkg reads it, newest first:
    version, time, the notes."""
    entries = []
    while True:
        def field(name):
            return subprocess.run(["dpkg-parsechangelog", "--file", os.path.join(SOURCE, "debian", "changelog"),
                                   "--offset", str(len(entries)), "--count", "1", "--show-field", name],
                                  check=True, capture_output=True, text=True).stdout.strip()
        version = field("Version")
        if not version:
            return entries
        body = " ".join(line.strip() for line in field("Changes").splitlines()[1:] if line.strip() != ".")
        entries.append((version, int(field("Timestamp")), [note.strip() for note in body.split("* ") if note.strip()]))
