"""Opens File > Print > By Title in the running program with the keyboard
(Alt+F, R, Enter), as a user would, and checks that the report's window comes
up beside the main window, titled for the report and showing its first page
of one."""
import subprocess
import sys
import time

from e2e_accessibility import find_program, texts, wait_for, walk

TITLE = "Reelhaus Movie Collection (By Title)"


def window_ids(name):
    found = subprocess.run(["xdotool", "search", "--name", "^" + name.replace("(", "\\(")
                            .replace(")", "\\)") + "$"], capture_output=True, text=True)
    return found.stdout.split()


def page_number(app):
    """What the report window's page number box reads."""
    for node in walk(app):
        if node.name == "Page" and node.getRoleName() == "spin button":
            return node.queryText().getText(0, -1)
    return None


def main():
    app = find_program()
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    main_window = window_ids("Reelhaus Movie Collection")[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
    for key in ("alt+f", "r", "Return"):
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.3)
    if not wait_for(lambda: window_ids(TITLE), 10):
        print("no window titled", TITLE)
        return 1
    if not wait_for(lambda: page_number(app) == "Page 1 of 1"):
        print("the report window does not read 'Page 1 of 1' but", repr(page_number(app)))
        return 1
    if not window_ids("Reelhaus Movie Collection"):
        print("the main window went away")
        return 1
    print("File > Print > By Title opened the window", TITLE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
