"""A headless weston of our own, and pictures of its screen taken through its
screenshooter (started with --debug, which offers that protocol).

Headless weston takes no input from outside, so a game on it can be looked
at but not played."""

import glob
import os
import shutil
import subprocess
import tempfile

from desktop import STEP_TIMEOUT, Image, wait_until


class Weston:
    def __init__(self, width=1600, height=1200):
        self.runtime = tempfile.mkdtemp(prefix="sudoku-e2e-wl-")
        os.chmod(self.runtime, 0o700)
        self.socket = "wayland-sudoku-e2e"
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        self.env.pop("DISPLAY", None)
        with open(os.path.join(self.runtime, "weston.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 f"--socket={self.socket}", f"--width={width}", f"--height={height}",
                 "--idle-time=0"],
                env=self.env, stdout=log, stderr=log)
        wait_until(lambda: self._check_running() or os.path.exists(
            os.path.join(self.runtime, self.socket + ".lock")) and self.screenshot(),
            what="weston to take clients")

    def _check_running(self):
        if self.process.poll() is not None:
            with open(os.path.join(self.runtime, "weston.log"), errors="replace") as log:
                raise RuntimeError(f"weston ended with {self.process.returncode}: {log.read()}")

    def screenshot(self):
        """The whole output as weston shows it, or None if it gave none."""
        folder = tempfile.mkdtemp(dir=self.runtime)
        try:
            subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=STEP_TIMEOUT)
            shots = glob.glob(os.path.join(folder, "*.png"))
            if not shots:
                return None
            size = subprocess.run(["identify", "-format", "%w %h", shots[0]], check=True,
                                  capture_output=True, text=True).stdout.split()
            pixels = subprocess.run(["convert", shots[0], "-depth", "8", "bgra:-"], check=True,
                                    capture_output=True).stdout
            return Image(int(size[0]), int(size[1]), pixels)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
