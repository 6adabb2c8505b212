#!/usr/bin/env python3
"""Runs a command on a display server of its own, and ends the server with it. The exit status is the command's.

usage: x_server.py COMMAND [ARGUMENT...]
"""

import ctypes
import os
import signal
import subprocess
import sys

SCREEN = "1280x1024x24"
PR_SET_PDEATHSIG = 1


def end_with_the_parent():
    """Run in the server's process before it starts: a test killed, as by a time limit, leaves no server behind."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def start(screen=SCREEN):
    """Starts a display server, and gives it and its name once it takes clients. The server picks a free display
    itself, so that servers started side by side never take the same one; and it never resets, which it would do
    each time its last client left, refusing whatever client came just then."""
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              preexec_fn=end_with_the_parent)
    number = server.stdout.readline().strip()
    if not number:
        raise RuntimeError(f"the display server did not start: it ended with {server.wait()}")
    return server, ":" + number


def main():
    server, display = start()
    try:
        code = subprocess.run(sys.argv[1:], env=os.environ | {"DISPLAY": display}).returncode
    finally:
        server.terminate()
        server.wait()
    return 128 - code if code < 0 else code


if __name__ == "__main__":
    sys.exit(main())
