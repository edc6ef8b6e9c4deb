"""What the end-to-end scripts share: finding the running program on the
accessibility bus and reading the names a screen reader would hear."""
import time

import pyatspi

PROGRAM_NAMES = ("reelhaus-movies", "Reelhaus Movies")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def texts(app):
    return [node.name for node in walk(app) if node.name]


def wait_for(condition, seconds=5):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def find_program(seconds=10):
    """The program's application node, or None when it does not appear in time."""
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name in PROGRAM_NAMES:
                found.append(app)
                return True
        return False

    return found[0] if wait_for(look, seconds) else None
