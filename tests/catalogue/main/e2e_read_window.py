"""Reads the running program's main window through the accessibility bus and
checks what a screen reader would hear: the window, the movie count in the
status bar and the first movie of the grid."""
import sys

from e2e_accessibility import find_program, texts


def main():
    app = find_program()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    names = texts(app)
    if "Reelhaus Movie Collection" not in names:
        print("no window named Reelhaus Movie Collection:", names[:10])
        return 1
    if "# of Movies: 3" not in names:
        print("the status bar does not read '# of Movies: 3'")
        return 1
    if "Alien" not in names:
        print("the grid does not list the first movie")
        return 1
    print("read through the accessibility bus: window, count and grid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
