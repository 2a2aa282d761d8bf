# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""A private X desktop for end-to-end tests.

Each test process gets its own Xvfb display, a window manager (openbox),
a D-Bus session with the accessibility bus, and helpers to drive the program
with real input (xdotool) and read what it shows through AT-SPI, as a
screen reader would.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

_procs = []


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


def _spawn(args, env=None, **kw):
    proc = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                            stdout=kw.pop("stdout", subprocess.DEVNULL),
                            stderr=kw.pop("stderr", subprocess.DEVNULL),
                            start_new_session=True, **kw)
    _procs.append(proc)
    return proc


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = predicate()
        except SETTLING as error:  # the desktop is still settling
            last = error
        else:
            if last:
                return last
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what} (last: {last!r})")


class Desktop:
    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.home = tempfile.mkdtemp(prefix="tarvelia-e2e-")

    def start(self):
        read_fd, write_fd = os.pipe()
        xvfb = _spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                       f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp",
                       "-dpi", "96"], pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        self.xvfb = xvfb
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display

        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ["HOME"] = self.home
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.home, "config")

        bus = _spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                     stdout=subprocess.PIPE)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        _spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        _spawn(["openbox", "--sm-disable"])
        # A loaded machine (several desktops start at once under ctest -j)
        # can take a while to bring up the window manager.
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                 run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                 timeout=30, what="the window manager")
        return self

    def stop(self):
        for proc in reversed(_procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in _procs:
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
        _procs.clear()
        shutil.rmtree(self.home, ignore_errors=True)

    def launch(self, binary, env=None, args=()):
        environment = dict(os.environ)
        environment.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                            "QT_QPA_PLATFORM": "xcb"})
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        environment.update(env or {})
        return _spawn([binary, *args], env=environment, stderr=None)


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


def key(*keys):
    run(["xdotool", "key", "--clearmodifiers", *keys])


# --- the accessibility side ----------------------------------------------

_pyatspi = None


def atspi():
    global _pyatspi
    if _pyatspi is None:
        import pyatspi  # only once the session bus of this desktop is known
        _pyatspi = pyatspi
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

