"""A client that owns a selection with bytes of its choosing and serves
them, unchanged, to whoever pastes, run as a process of its own:

  python3 clipboard_owner.py DISPLAY SELECTION TARGETS HEX

SELECTION is CLIPBOARD or PRIMARY, TARGETS the forms it offers the bytes
in, comma-separated (UTF8_STRING, text/plain;charset=utf-8), besides the
list of them (TARGETS). It prints "owner" once it holds the selection and
"served" each time it is about to hand the text over, flushed at once, and
runs until it loses the selection or is ended.

As a module it gives Owner, which runs one for a test and counts its serves.
"""

import os
import queue
import subprocess
import sys
import threading

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event


def serve(name, selection, forms, data):
    x = xdisplay.Display(name)
    atom = x.intern_atom
    selection, targets = atom(selection), atom("TARGETS")
    texts = [atom(form) for form in forms]
    owner = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    owner.set_selection_owner(selection, X.CurrentTime)
    if x.get_selection_owner(selection) != owner:
        sys.exit("could not own the selection")
    print("owner", flush=True)
    while True:
        e = x.next_event()
        if e.type == X.SelectionClear:
            return
        if e.type != X.SelectionRequest:
            continue
        # An old requester names no property: the target is its name.
        prop = e.property or e.target
        if e.target == targets:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, *texts])
        elif e.target in texts:
            e.requestor.change_property(prop, e.target, 8, data)
            # Before the answer: once the requester has the text, this is told.
            print("served", flush=True)
        else:
            prop = X.NONE
        e.requestor.send_event(event.SelectionNotify(
            time=e.time, requestor=e.requestor, selection=e.selection, target=e.target,
            property=prop))
        x.flush()


class Owner:
    """An owner of the selection on a server, ended when the block ends."""

    def __init__(self, server, selection, forms, data):
        self._process = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), server.name, selection, forms,
             data.hex()], stdout=subprocess.PIPE, text=True)
        self._lines = queue.Queue()

    def __enter__(self):
        threading.Thread(target=self._read, daemon=True).start()
        if self._next_line(10) != "owner":
            raise RuntimeError("the clipboard owner did not take the selection")
        return self

    def __exit__(self, *exc):
        self._process.kill()
        self._process.wait()

    def _read(self):
        for line in self._process.stdout:
            self._lines.put(line.rstrip("\n"))
        self._lines.put(None)

    def _next_line(self, timeout):
        try:
            return self._lines.get(timeout=timeout)
        except queue.Empty:
            return None

    def wait_served(self, timeout=10):
        """Waits for the next serve of the text."""
        line = self._next_line(timeout)
        if line != "served":
            raise TimeoutError(f"the text was not served (got {line!r})")


if __name__ == "__main__":
    display_name, selection_name, target_names, hex_text = sys.argv[1:]
    try:
        serve(display_name, selection_name, target_names.split(","), bytes.fromhex(hex_text))
    except (xerror.ConnectionClosedError, BrokenPipeError):
        pass  # the server ended first
