# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""A private X desktop for end-to-end tests.

Each test module gets its own Xvfb display, a window manager (openbox),
a D-Bus session with the accessibility bus, and helpers to drive the program
with real input (xdotool) and read what it shows through AT-SPI, as a
screen reader would. Helpers wait for what they need to see, never for a
fixed time.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import machine
import reaper

# Deadlines are for a two-core machine running the suite, where a program
# may take seconds to show what an idle one shows in milliseconds; a wait
# scales its deadline by the machine's load (machine.py) and ends as soon as
# the event is seen, so a generous deadline costs nothing when it passes.
DEADLINE = 30.0
START_DEADLINE = 60.0  # servers starting while other desktops start too
scaled = machine.scaled  # for a deadline given to something other than wait_for

OPENBOX = ("openbox", "--sm-disable")


def _settling_errors():
    """What a query raises while the desktop settles: a tool asked about a
    window that is gone, an accessible object that went away. Anything else,
    a typo say, is a fault of the test and is raised at once."""
    errors = [subprocess.CalledProcessError]
    try:
        from gi.repository import GLib
        errors.append(GLib.Error)
    except ImportError:
        pass
    return tuple(errors)


SETTLING = _settling_errors()


class Ended(Exception):
    """A server of the desktop ended while the desktop waited for it."""


def wait_for(predicate, timeout=DEADLINE, interval=0.05, what="condition"):
    """The predicate's first true answer, asked until `timeout` scaled by
    the machine (the most it has been scaled by during the wait) is over."""
    start, limit = time.monotonic(), 0.0
    last = None
    while True:
        try:
            last = predicate()
        except SETTLING as error:  # the desktop is still settling
            last = error
        else:
            if last:
                return last
        limit = max(limit, machine.scaled(timeout))
        waited = time.monotonic() - start
        if waited >= limit:
            raise AssertionError(f"timed out after {waited:.0f} s ({timeout:g} s {machine.describe()}) "
                                 f"waiting for {what} (last: {last!r})")
        time.sleep(interval)


class Desktop:
    """Xvfb, a session bus with the accessibility bus, and a window manager
    (or none: window_manager=None). Every process it starts, and whatever
    those start, ends with stop(), or with the guard if the test dies."""

    def __init__(self, width=1280, height=1024, window_manager=OPENBOX):
        self.size = (width, height)
        self.window_manager = window_manager
        self.home = tempfile.mkdtemp(prefix="tarvelia-e2e-")
        self._children = []
        self._guard = None

    def start(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _start(self):
        # The guard starts first, without the mark, so that it survives to
        # end everything else.
        self._guard = subprocess.Popen([sys.executable, reaper.__file__, self.home],
                                       stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                       start_new_session=True)
        os.environ[reaper.MARK] = self.home
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ["HOME"] = self.home
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.home, "config")

        self._start_x()
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise RuntimeError("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # Started before any program asks for it, so that the session bus
        # does not start a second one on demand.
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for(lambda: "boolean true" in run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]),
            timeout=START_DEADLINE, what="the accessibility bus")
        if self.window_manager:
            self._start_window_manager()

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        # -noreset: by default the server resets when its last client leaves,
        # and refuses the clients that come meanwhile; the first short-lived
        # client (the readiness check below, the accessibility launcher)
        # would make the window manager's connection fail.
        self.xvfb, log = self._spawn_logged("xvfb", ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                                                     f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp",
                                                     "-noreset", "-dpi", "96"], pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb", buffering=0) as numbers:
            while not number.endswith(b"\n"):
                chunk = numbers.read(16)
                if not chunk:
                    raise Ended(f"Xvfb did not start: {self._tail(log)}")
                number += chunk
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display
        # The display is named before the server takes clients; a client
        # that comes too early fails at once (a window manager exits).
        wait_for(lambda: self._alive(self.xvfb, log) and run(["xprop", "-root", "-len", "0", "WM_NAME"]) is not None,
                 timeout=START_DEADLINE, what=f"Xvfb to take clients on {self.display}")

    def _start_window_manager(self):
        """Starts the window manager and waits until it manages the screen
        (its _NET_SUPPORTING_WM_CHECK window names itself). One that ends
        before that is started again, twice at most."""
        name = os.path.basename(self.window_manager[0])
        for attempt in range(3):
            manager, log = self._spawn_logged(f"{name}-{attempt}", list(self.window_manager))
            try:
                wait_for(lambda: self._alive(manager, log) and supporting_wm_check(),
                         timeout=START_DEADLINE, what=f"the window manager {name}")
                self.window_manager_process = manager
                return
            except Ended as ended:
                print(f"desktop: {ended}; starting it again", file=sys.stderr)
        raise Ended(f"{name} did not stay up: {self._tail(log)}")

    def _spawn_logged(self, name, args, **kw):
        """A server whose output goes to a log in the desktop's folder, for
        the message if it fails."""
        path = os.path.join(self.home, f"{name}.log")
        with open(path, "w") as log:
            return self.spawn(args, stdout=log, stderr=log, **kw), path

    @staticmethod
    def _tail(log):
        with open(log) as text:
            return " | ".join(text.read().strip().splitlines()[-5:]) or "(no output)"

    def _alive(self, process, log):
        if process.poll() is not None:
            raise Ended(f"{process.args[0]} ended with status {process.returncode}: {self._tail(log)}")
        return True

    def stop(self):
        """Ends every process of the desktop; safe to call more than once."""
        if self._guard is None:
            shutil.rmtree(self.home, ignore_errors=True)
            return
        stubborn = reaper.end_marked(self.home)
        for child in self._children:
            try:
                child.wait(timeout=scaled(5))
            except subprocess.TimeoutExpired:
                stubborn.append(child.pid)
        self._children.clear()
        self._guard.stdin.close()
        self._guard.wait(timeout=scaled(30))
        self._guard = None
        if os.environ.get(reaper.MARK) == self.home:
            del os.environ[reaper.MARK]
        shutil.rmtree(self.home, ignore_errors=True)
        if stubborn:
            print(f"desktop: killed {stubborn} after SIGTERM", file=sys.stderr)

    def processes(self, name):
        """Pids of this desktop's live processes named name (a tool the
        program started, say), wherever they run. A tool's own child between
        fork and exec still carries the tool's name: it is not counted."""
        named = {}
        for pid in reaper.marked(self.home):
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    comm, rest = stat.read().split(" (", 1)[1].rsplit(") ", 1)
            except (OSError, IndexError, ValueError):
                continue
            if comm == name[:15]:
                named[pid] = int(rest.split()[1])
        return [pid for pid, parent in named.items() if parent not in named]

    def spawn(self, args, env=None, **kw):
        """Starts a process of this desktop, in a session of its own."""
        if env is not None:
            env = {**env, reaper.MARK: self.home}
        proc = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                stdout=kw.pop("stdout", subprocess.DEVNULL),
                                stderr=kw.pop("stderr", subprocess.DEVNULL),
                                start_new_session=True, **kw)
        self._children.append(proc)
        return proc

    def launch(self, binary, env=None, args=(), stderr=None):
        environment = dict(os.environ)
        environment.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                            "QT_QPA_PLATFORM": "xcb"})
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        environment.update(env or {})
        return self.spawn([binary, *args], env=environment, stderr=stderr)


def supporting_wm_check():
    """The window manager's check window, once it names itself as EWMH asks."""
    root = run(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"])
    if "window id #" not in root:
        return None
    window = root.split("#")[1].strip()
    own = run(["xprop", "-id", window, "-notype", "_NET_SUPPORTING_WM_CHECK"])
    return window if own.split("#")[-1].strip() == window else None


def run(args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


# --- the X side -----------------------------------------------------------

def window_by_name(name, pid=None):
    args = ["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"]
    if pid is not None:
        args[2:2] = ["--all", "--pid", str(pid)]
    out = subprocess.run(args, capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def client_geometry(window):
    info = run(["xwininfo", "-id", str(window)])
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def frame_extents(window):
    out = run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"])
    if "=" not in out:
        return None
    left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
    return left, right, top, bottom


def set_font_dpi(dpi):
    """The desktop's font DPI (Xft.dpi), as a desktop's settings set it;
    Qt takes it at start, with dpi/96 device pixels to each logical one."""
    run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n"])


def outer_size(window):
    _, _, width, height = client_geometry(window)
    left, right, top, bottom = frame_extents(window)
    return width + left + right, height + top + bottom


def wm_name(window):
    out = run(["xprop", "-id", str(window), "-notype", "_NET_WM_NAME"])
    return out.split("=", 1)[1].strip().strip('"')


def click_at(x, y):
    # No --sync: it waits forever when the pointer is already there.
    run(["xdotool", "mousemove", str(int(x)), str(int(y)), "click", "1"])


def active_window_name():
    result = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                            capture_output=True, text=True)
    return result.stdout.strip()


# A quick hand's time between two keys pressed in one go.
KEY_PACE_MS = 100


def key(*keys):
    run(["xdotool", "key", "--clearmodifiers", "--delay", str(KEY_PACE_MS), *keys])


def clipboard():
    """The text on the clipboard, or None while no one holds it."""
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return result.stdout if result.returncode == 0 and result.stdout else None


# --- the accessibility side ----------------------------------------------

_pyatspi = None
_pyatspi_bus = None


def atspi():
    """pyatspi, bound to the session bus of the desktop that first uses it.
    It cannot be bound again: a later desktop in the same process would see
    no program on its bus, so that is an error here rather than a timeout."""
    global _pyatspi, _pyatspi_bus
    if _pyatspi is None:
        import pyatspi  # only once the session bus of this desktop is known
        _pyatspi, _pyatspi_bus = pyatspi, os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    elif os.environ.get("DBUS_SESSION_BUS_ADDRESS") != _pyatspi_bus:
        raise RuntimeError("pyatspi is bound to an earlier desktop's bus: one desktop with "
                           "accessibility per test process (each test module runs in its own)")
    return _pyatspi


def application(pid, name="Tarvelia"):
    """The running program's accessible root; a program that has ended may
    linger on the bus under the same name, so the process decides."""
    desktop = atspi().Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name and app.get_process_id() == pid:
            return app
    return None


def descendants(node, depth=12, into_tables=True):
    if node is None or depth == 0:
        return
    yield node
    if not into_tables and node.getRoleName() == "table":
        return  # hundreds of day cells, each a round trip on the bus
    for index in range(node.childCount):
        yield from descendants(node.getChildAtIndex(index), depth - 1, into_tables)


def find(node, role=None, name=None, showing_only=False, where=None):
    for item in descendants(node, into_tables=role == "table cell"):
        if role is not None and item.getRoleName() != role:
            continue
        if name is not None and item.name != name:
            continue
        if where is not None and not where(item):
            continue
        if showing_only and not item.getState().contains(atspi().STATE_SHOWING):
            continue
        return item
    return None


def find_all(node, role=None, showing_only=False):
    found = []
    for item in descendants(node, into_tables=role == "table cell"):
        if role is not None and item.getRoleName() != role:
            continue
        if showing_only and not item.getState().contains(atspi().STATE_SHOWING):
            continue
        found.append(item)
    return found


def extents(node):
    box = node.queryComponent().getExtents(atspi().DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click(node):
    x, y, width, height = extents(node)
    click_at(x + width / 2, y + height / 2)

