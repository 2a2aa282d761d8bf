# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Listens on the accessibility bus the way a screen reader does, registered
before the program starts, and writes one line an event:
type<TAB>role<TAB>name<TAB>description<TAB>detail1. It writes "ready" first."""
import sys

import pyatspi

EVENTS = ["object:state-changed:focused", "focus:", "object:active-descendant-changed",
          "object:state-changed:selected", "window:activate", "window:deactivate"]


def main(path):
    out = open(path, "w", buffering=1)

    def heard(event):
        source = event.source
        if event.type == "object:active-descendant-changed" and event.any_data is not None:
            source = event.any_data
        try:
            role, name, description = source.getRoleName(), source.name, source.description
        except Exception:  # the object went away before it could be read
            role = name = description = "?"
        out.write(f"{event.type}\t{role}\t{name}\t{description}\t{event.detail1}\n")

    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(heard, kind)
    out.write("ready\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(sys.argv[1])
