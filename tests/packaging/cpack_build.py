# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Builds one package of the project with CPack into a throwaway folder."""
import glob
import os
import subprocess
import tempfile


def build(generator, pattern, env=None):
    """The folder (keep it alive) and the one package file it holds."""
    out = tempfile.TemporaryDirectory()
    subprocess.run(["cpack", "-G", generator, "-B", out.name, "--config",
                    os.path.join(os.environ["TARVELIA_BUILD"], "CPackConfig.cmake")],
                   check=True, capture_output=True, env={**os.environ, **(env or {})})
    [package] = glob.glob(os.path.join(out.name, pattern))
    return out, package
