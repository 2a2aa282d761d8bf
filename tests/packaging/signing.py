# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""A releaser's keys, thrown away with the test: an OpenPGP key in a GnuPG
home of its own and a code-signing certificate with its private key, both
made in `folder`, and the environment that hands them to the release."""
import os
import subprocess

NAME = "Tarvelia Test Releaser"
EMAIL = "releaser@tarvelia.example"


class Keys:
    def __init__(self, folder):
        self.gnupg = os.path.join(folder, "gnupg")
        os.makedirs(self.gnupg, mode=0o700)
        self.gpg("--passphrase", "", "--quick-gen-key", f"{NAME} <{EMAIL}>", "ed25519", "sign", "1d")
        self.fingerprint = [line.split(":")[9] for line in self.gpg("--with-colons", "--list-keys").splitlines()
                            if line.startswith("fpr:")][0]
        self.certificate = os.path.join(folder, "certificate.pem")
        self.private_key = os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", f"/CN={NAME}", "-addext", "extendedKeyUsage=codeSigning",
                        "-keyout", self.private_key, "-out", self.certificate],
                       check=True, capture_output=True)

    def gpg(self, *args, **options):
        return subprocess.run(["gpg", "--homedir", self.gnupg, "--batch", "--quiet", *args],
                              check=True, capture_output=True, text=True, **options).stdout

    def public_key(self):
        return self.gpg("--armor", "--export", "--export-options", "export-minimal", self.fingerprint)

    def sign(self, path):
        """A detached, armoured signature beside `path`: PATH.asc."""
        self.gpg("--armor", "--detach-sign", "--local-user", self.fingerprint, "--output", f"{path}.asc", path)
        return f"{path}.asc"

    def environment(self):
        """What the release reads: whose key signs, and the certificate."""
        return {"GNUPGHOME": self.gnupg, "TARVELIA_GPG_KEY": self.fingerprint,
                "TARVELIA_AUTHENTICODE_CERT": self.certificate, "TARVELIA_AUTHENTICODE_KEY": self.private_key}
