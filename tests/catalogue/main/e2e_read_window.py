"""Reads the running program's main window through the accessibility bus and
checks what a screen reader would hear: the window, the movie count in the
status bar and the first movie of the grid."""
import sys
import time

import pyatspi


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def main():
    app = None
    for _ in range(100):
        app = find_app("reelhaus-movies") or find_app("Reelhaus Movies")
        if app is not None:
            break
        time.sleep(0.1)
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    texts = [node.name for node in walk(app) if node.name]
    if "Reelhaus Movie Collection" not in texts:
        print("no window named Reelhaus Movie Collection:", texts[:10])
        return 1
    if "# of Movies: 3" not in texts:
        print("the status bar does not read '# of Movies: 3'")
        return 1
    if "Alien" not in texts:
        print("the grid does not list the first movie")
        return 1
    print("read through the accessibility bus: window, count and grid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
