"""Clicks "Show DVD" in the running program's media filter bar with the real
mouse (xdotool), at the place the bar reports for the item on the
accessibility bus, and checks that the grid and the count narrow to the DVDs."""
import subprocess
import sys
import time

import pyatspi

from e2e_accessibility import find_program, texts, walk, wait_for


def main():
    app = find_program()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    names = texts(app)
    for caption in ("Media Filter ", "Show All", "Show DVD"):
        if caption not in names and caption.strip() not in names:
            print("the filter bar does not show", repr(caption))
            return 1
    item = next(node for node in walk(app) if node.name == "Show DVD")
    box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 3
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "1"], check=True)
    if not wait_for(lambda: "# of Movies: 1" in texts(app)):
        print("after clicking Show DVD the status bar does not read '# of Movies: 1'")
        return 1
    names = texts(app)
    if "Alien" not in names or "Brazil" in names:
        print("after clicking Show DVD the grid does not list only the DVD")
        return 1
    print("clicked Show DVD: the grid and the count narrowed to the DVD")
    return 0


if __name__ == "__main__":
    sys.exit(main())
