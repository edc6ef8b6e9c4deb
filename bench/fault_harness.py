#!/usr/bin/python3
"""Puts the built program through what an unlucky user and disk do to it and
prints the figures. It drives the real program with the real mouse and
keyboard (xdotool) and finds its fields on the accessibility bus (AT-SPI), on
a copy of the program's catalogue in a temporary folder. Not part of the test
run: it takes minutes.

  kills N   starts the program N times; kills it (SIGKILL) at a random
            moment while it starts (--at-start of the kills) or while the
            driver types into "Staring:" and moves to other movies (up to
            --longest seconds). An edit the driver saw in the file is committed;
            after each kill the file must hold it (or a later edit of the same
            movie) and pass "pragma integrity_check".
  two       two programs on one catalogue, side by side. The first stores an
            edit while the second shows the movie as it was; the second's
            activation, "Seen It:", a saved "Title:" and a move to another
            movie must each leave it as stored. Then both type into
            "Staring:" of one movie; the first saves (on a move), then the
            second must ask about the conflict when it saves: "No" must leave
            the first's value in the file, "Yes" the second's.
  replace   deletes the catalogue while the program runs: the next save must
            be refused with a message and keep the typed text; a backup put
            back is offered and opens intact. Then the catalogue is replaced
            by another file (rename over it): the next save must be refused
            and the other file left as it is.
  price     "1e400" typed into "Purchase Price:" must be refused with a
            message and never reach the file.

With --display :N it starts its own Xvfb there (1600x1024, room for two
windows side by side); without, it uses $DISPLAY. It runs itself under
dbus-run-session when no session bus is there. Example:
  bench/fault_harness.py --display :230 kills 100
  bench/fault_harness.py --display :230 --shots /tmp/shots two
"""
import argparse
import contextlib
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

MAIN_TITLE = "Reelhaus Movie Collection"
BOX_TITLE = "Reelhaus Movies"
MOVIES = 10  # all on the grid's first screen
FIELDS = ("Title:", "Staring:", "Seen It:", "Purchase Price:")


def title(n):
    return f"Movie {n:02}"


def xdo(*args):
    try:
        return subprocess.run(["xdotool", *map(str, args)], check=False, capture_output=True,
                              text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:  # a window that went away while it was waited for
        return ""


def wait_for(condition, seconds=10.0):
    deadline = time.time() + seconds
    while True:
        result = condition()
        if result or time.time() >= deadline:
            return result
        time.sleep(0.05)


def query(path, sql, values=()):
    """The rows of one query, or None when the file cannot be read now."""
    try:
        with contextlib.closing(sqlite3.connect(path, timeout=5)) as db:
            return db.execute(sql, values).fetchall()
    except sqlite3.Error:
        return None


def field(path, column, movie):
    rows = query(path, f'SELECT "{column}" FROM Movies WHERE Title LIKE ?', (title(movie) + "%",))
    return rows[0][0] if rows else None


def holds(path, column, movie, value, seconds=5):
    """Whether the file comes to hold `value` in the movie's column within `seconds`."""
    return wait_for(lambda: field(path, column, movie) == value, seconds)


def intact(path):
    rows = query(path, "pragma integrity_check")
    return bool(rows) and rows[0][0] == "ok"


def make_catalogue(program, folder, name="data.mdb", staring="Cast"):
    """A copy of the program's empty catalogue holding MOVIES movies."""
    path = os.path.join(folder, name)
    shutil.copy(os.path.join(os.path.dirname(program), "Data", "data.mdb"), path)
    with contextlib.closing(sqlite3.connect(path)) as db:
        db.execute("DELETE FROM Movies")
        db.executemany("INSERT INTO Movies (Title, Staring, Rated, MyRating) VALUES (?, ?, 0, 0)",
                       [(title(n), f"{staring} {n:02}") for n in range(1, MOVIES + 1)])
        db.commit()
    return path


def screenshot(args, name):
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(args.shots, name)], check=False)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        children = list(node)
    except Exception:  # the program went away meanwhile
        return
    for child in children:
        yield from walk(child, depth + 1)


def click_at(x, y):
    # One xdotool: the move and the click reach the X server in this order.
    # ("mousemove --sync" can wait for ever for a move that is not needed.)
    xdo("mousemove", x, y, "click", "1")
    time.sleep(0.1)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


class Program:
    """One running program, its window and the places of what the driver uses."""

    def __init__(self, args, catalogue, left=0):
        self.left = left
        self.process = subprocess.Popen([args.program, "--catalogue", catalogue],
                                        env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                                 QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        self.geometry = None
        self.app = None
        self.places = {}

    def alive(self):
        return self.process.poll() is None

    def kill(self):
        with contextlib.suppress(ProcessLookupError):
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def windows(self, name):
        return xdo("search", "--all", "--onlyvisible", "--pid", self.process.pid,
                   "--name", f"^{name}$").split()

    def start(self, known=None):
        """Waits for the window and its fields; False when the program went first.
        The places of a known program are taken when the window is where its was."""
        self.window = wait_for(
            lambda: self.alive() and next(iter(self.windows(MAIN_TITLE)), None), 15)
        if not self.window:
            return False
        if self.left:
            xdo("windowmove", "--sync", self.window, self.left, 0)
        self.geometry = xdo("getwindowgeometry", self.window).split("\n", 1)[-1]
        if known and known.geometry == self.geometry:
            self.places = known.places
            return self.alive()
        self.app = wait_for(self.application, 15)
        return bool(self.app) and bool(wait_for(self.find_places, 10)) and self.alive()

    def application(self):
        if not self.alive():
            return None
        for app in pyatspi.Registry.getDesktop(0):
            with contextlib.suppress(Exception):
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
        return None

    def nodes(self):
        return walk(self.app)

    def find(self, name, roles=None):
        for node in self.nodes():
            with contextlib.suppress(Exception):
                if node.name == name and (roles is None or node.getRoleName() in roles):
                    return node
        return None

    def find_places(self):
        if not self.alive():
            return True  # gone: start() then reports it
        wanted = set(FIELDS) | {title(n) for n in range(1, MOVIES + 1)}
        for node in self.nodes():
            with contextlib.suppress(Exception):
                name, role = node.name, node.getRoleName()
                if name in wanted and role in ("text", "check box", "table cell"):
                    self.places[name] = centre(node)
        return wanted <= self.places.keys()

    def text_of(self, name):
        node = self.find(name, ("text",))
        with contextlib.suppress(Exception):
            return node.queryText().getText(0, -1)
        return None

    def texts(self):
        """The names and descriptions a screen reader reads (a status panel's tip holds its
        whole text)."""
        found = []
        for node in self.nodes():
            with contextlib.suppress(Exception):
                found += [text for text in (node.name, node.description) if text]
        return found

    def focus(self):
        xdo("windowraise", self.window)
        xdo("windowfocus", "--sync", self.window)
        time.sleep(0.2)

    def click(self, place):
        click_at(*self.places[place])

    def click_movie(self, movie):
        self.click(title(movie))

    def type_into(self, name, text, replace=True):
        self.click(name)
        xdo("key", "ctrl+a" if replace else "End")
        xdo("type", "--delay", "8", text)

    def edit(self, movie, name, text):
        """Types into a field of a movie, then moves to the next movie, which saves it."""
        self.click_movie(movie)
        self.type_into(name, text)
        self.click_movie(movie % MOVIES + 1)

    def box(self, seconds=5):
        """The message box the program shows now, by its window."""
        return wait_for(lambda: next(iter(self.windows(BOX_TITLE)), None), seconds)

    def answer(self, button):
        """Presses a button of the program's message box with the mouse."""
        node = wait_for(lambda: self.find(button, ("push button", "button")), 5)
        if node is None:
            return False
        click_at(*centre(node))
        return bool(wait_for(lambda: not self.windows(BOX_TITLE), 5))

    def box_text(self):
        """The text of the program's message box, as a screen reader reads it."""
        box = self.find(BOX_TITLE, ("dialog", "alert", "frame"))
        return "\n".join(node.name for node in walk(box) if node.name and node is not box)


def kills(args):
    folder = tempfile.mkdtemp(prefix="reelhaus-kills-")
    catalogue = make_catalogue(args.program, folder)
    committed = {}  # movie -> number of the last of its edits seen in the file
    typed = seen = lost = integrity_failures = up = 0
    known = None  # a program whose places the next ones share
    began = time.time()
    for run in range(args.count):
        program = Program(args, catalogue)
        # Some kills fall while it starts, the rest while the driver works.
        timer = None
        if random.random() < args.at_start:
            timer = threading.Timer(random.uniform(0.1, 2.0), program.kill)
            timer.start()
        if program.start(known):
            up += 1
            known = program
            if timer is None:
                timer = threading.Timer(random.uniform(0.0, args.longest), program.kill)
                timer.start()
            program.focus()
        while program.alive() and timer is not None:
            movie = random.randrange(1, MOVIES + 1)
            typed += 1
            token = f"E{typed:06}"
            program.edit(movie, "Staring:", token)
            wait_for(lambda: field(catalogue, "Staring", movie) == token or not program.alive(), 2)
            if field(catalogue, "Staring", movie) == token:
                committed[movie] = typed
                seen += 1
        if timer is not None:
            timer.cancel()
        program.kill()
        if not intact(catalogue):
            integrity_failures += 1
            print(f"kill {run + 1}: the file fails pragma integrity_check")
        for movie, number in committed.items():
            value = field(catalogue, "Staring", movie) or ""
            now = int(value[1:]) if value[:1] == "E" and value[1:].isdigit() else 0
            if now < number:
                lost += 1
                print(f"kill {run + 1}: {title(movie)} lost edit E{number:06} (holds {value!r})")
                committed[movie] = now
        if (run + 1) % 10 == 0:
            print(f"  {run + 1} kills: {seen} committed edits, {lost} lost, "
                  f"{integrity_failures} integrity failures", flush=True)
    print(f"kills: {args.count} (program up before the kill: {up}); edits typed: {typed}; "
          f"committed edits: {seen}; lost committed edits: {lost}; "
          f"integrity failures: {integrity_failures}; time: {time.time() - began:.0f} s")
    shutil.rmtree(folder)
    return 0 if lost == 0 and integrity_failures == 0 else 1


def came_up(*programs):
    if all(program.start() for program in programs):
        return True
    print("the program did not come up")
    return False


class Tally:
    def __init__(self):
        self.held, self.failed = [], []

    def check(self, what, ok, detail=""):
        (self.held if ok else self.failed).append(what)
        print(f"  {'held' if ok else 'FAILED'}: {what}{': ' + detail if detail and not ok else ''}")
        return ok

    def summary(self, name):
        print(f"{name}: {len(self.held)} held, {len(self.failed)} failed")
        return 0 if not self.failed else 1


def two_programs(args):
    folder = tempfile.mkdtemp(prefix="reelhaus-two-")
    catalogue = make_catalogue(args.program, folder)
    first, second = Program(args, catalogue), Program(args, catalogue, left=820)
    tally = Tally()
    try:
        if not came_up(first, second):
            return 1

        def store_in_first(movie, token):
            """The first program stores an edit while the second shows the movie as it was."""
            second.click_movie(movie)  # the second is not active: no activation
            first.focus()
            first.edit(movie, "Staring:", token)
            return tally.check(f"the first program stored {token!r}",
                               holds(catalogue, "Staring", movie, token))

        def still(movie, token, after):
            time.sleep(0.5)
            value = field(catalogue, "Staring", movie)
            tally.check(f"{after} in the second program left {token!r} as stored", value == token,
                        f"the file holds {value!r}")

        if store_in_first(1, "A1-Staring"):
            # The window comes back from one of its own (About): the
            # program's activation, which saves the movie shown.
            second.focus()
            xdo("key", "--delay", "200", "alt+h", "Up", "Return")
            about = wait_for(lambda: second.windows("About .*"), 5)
            xdo("key", "Escape")
            tally.check("the second program's About box came and went",
                        bool(about) and wait_for(lambda: not second.windows("About .*"), 5))
            still(1, "A1-Staring", "the activation")
        first.focus()
        if store_in_first(2, "A2-Staring"):
            seen = field(catalogue, "Rated", 2)
            second.click("Seen It:")
            still(2, "A2-Staring", '"Seen It:" clicked')
            tally.check('"Seen It:" in the second program was stored',
                        wait_for(lambda: field(catalogue, "Rated", 2) != seen, 3))
        if store_in_first(3, "A3-Staring"):
            second.focus()
            second.type_into("Title:", " II", replace=False)
            second.click("Staring:")
            still(3, "A3-Staring", 'a changed "Title:" left')
            tally.check('the second program stored its "Title:"',
                        holds(catalogue, "Title", 3, title(3) + " II", 3))
        first.focus()
        if store_in_first(4, "A4-Staring"):
            second.click_movie(5)
            still(4, "A4-Staring", "moving to another movie")

        for movie, button, kept in ((6, "No", "first's value"), (7, "Yes", "second's value")):
            # "Staring:" is saved on a move, not on leaving it: both type into
            # one movie, then the first moves on, then the second.
            first.focus()
            first.click_movie(movie)
            first.type_into("Staring:", "first's value")
            second.focus()
            second.click_movie(movie)
            second.type_into("Staring:", "second's value")
            first.focus()
            first.click_movie(movie % MOVIES + 1)
            tally.check("the first program stored its value",
                        holds(catalogue, "Staring", movie, "first's value"))
            second.focus()
            second.click_movie(movie % MOVIES + 1)
            asked = bool(second.box())
            text = second.box_text() if asked else ""
            tally.check(f"the second program asked about the conflict on {title(movie)}",
                        asked and "changed by another user" in text and "first's value" in text,
                        text)
            if not asked:
                continue
            screenshot(args, f"conflict-question-{button.lower()}.png")
            tally.check(f'the question was answered "{button}"', second.answer(button))
            second.click_movie(movie % MOVIES + 1)  # the answer is written on the next save
            value = wait_for(lambda: field(catalogue, "Staring", movie) == kept and kept, 3) or \
                field(catalogue, "Staring", movie)
            tally.check(f'after "{button}" the file holds {kept!r}', value == kept,
                        f"it holds {value!r}")
        tally.check("the file passes pragma integrity_check", intact(catalogue))
    finally:
        first.kill()
        second.kill()
        shutil.rmtree(folder)
    return tally.summary("two programs")


def replace(args):
    folder = tempfile.mkdtemp(prefix="reelhaus-replace-")
    catalogue = make_catalogue(args.program, folder)
    backup = os.path.join(folder, "backup.mdb")
    shutil.copy(catalogue, backup)
    other = make_catalogue(args.program, folder, "other.mdb", staring="Other")
    program = Program(args, catalogue)
    tally = Tally()
    try:
        if not came_up(program):
            return 1
        program.focus()
        program.edit(1, "Staring:", "before the delete")
        tally.check("an edit was stored", holds(catalogue, "Staring", 1, "before the delete"))

        os.remove(catalogue)
        program.type_into("Staring:", "typed after the delete")
        program.click_movie(3)
        box = program.box()
        text = program.box_text() if box else " ".join(program.texts())
        tally.check("the save after the delete was refused with a message",
                    bool(box) and "could not be saved" in text, text)
        screenshot(args, "deleted-catalogue-message.png")
        if box:
            program.answer("OK")
        tally.check("the typed text stayed in \"Staring:\"",
                    program.text_of("Staring:") == "typed after the delete",
                    repr(program.text_of("Staring:")))
        tally.check("no catalogue appeared at the deleted path", not os.path.exists(catalogue))
        logs = [f for f in os.listdir(folder) if f.startswith("data.mdb-") and
                os.path.getsize(os.path.join(folder, f)) > 0 and f.endswith("-wal")]
        tally.check("no log with content was left beside the deleted catalogue", not logs,
                    str(logs))

        shutil.copy(backup, catalogue)  # the user puts the backup back
        program.click_movie(4)
        box = program.box()
        text = program.box_text() if box else ""
        tally.check("the next save offered to open the restored backup",
                    bool(box) and "Open the catalogue that is there now?" in text, text)
        screenshot(args, "restored-backup-offer.png")
        if box:
            program.answer("Yes")
        time.sleep(1)
        screenshot(args, "restored-backup-opened.png")
        tally.check("the restored backup is intact", intact(catalogue))
        tally.check("the restored backup holds its own values",
                    query(catalogue, "SELECT Title, Staring FROM Movies ORDER BY Title") ==
                    query(backup, "SELECT Title, Staring FROM Movies ORDER BY Title"))
        tally.check("the program shows the restored catalogue's movies",
                    wait_for(lambda: title(1) in program.texts(), 5))

        program.focus()
        program.edit(5, "Staring:", "before the rename")
        tally.check("an edit to the restored backup was stored",
                    holds(catalogue, "Staring", 5, "before the rename"))
        moved = catalogue + ".new"
        shutil.copy(other, moved)
        os.rename(moved, catalogue)
        program.type_into("Staring:", "typed after the rename")
        program.click_movie(7)
        box = program.box()
        text = program.box_text() if box else ""
        tally.check("the save after the rename was refused with a message", bool(box), text)
        screenshot(args, "replaced-catalogue-message.png")
        if box:
            program.answer("No")
        tally.check("the replacing file was left as it is",
                    query(catalogue, "SELECT Title, Staring FROM Movies ORDER BY Title") ==
                    query(other, "SELECT Title, Staring FROM Movies ORDER BY Title"))
        tally.check("the replacing file is intact", intact(catalogue))
        program.kill()
        shutil.copy(backup, catalogue)
        for suffix in ("-wal", "-shm", "-journal"):
            with contextlib.suppress(FileNotFoundError):
                os.remove(catalogue + suffix)
        again = Program(args, catalogue)
        tally.check("a new program opens the backup put back", again.start())
        screenshot(args, "restored-backup-new-start.png")
        again.kill()
        tally.check("and leaves it intact", intact(catalogue))
    finally:
        program.kill()
        shutil.rmtree(folder)
    return tally.summary("replace")


def price(args):
    folder = tempfile.mkdtemp(prefix="reelhaus-price-")
    catalogue = make_catalogue(args.program, folder)
    program = Program(args, catalogue)
    tally = Tally()
    try:
        if not came_up(program):
            return 1
        program.focus()
        program.edit(1, "Purchase Price:", "1e400")
        said = wait_for(lambda: next((t for t in program.texts() if "amount of money" in t), None),
                        5)
        tally.check('"1e400" in "Purchase Price:" was refused with a message', bool(said))
        if said:
            print(f"  the message: {said}")
        panel = next((node for node in program.nodes()
                      if "amount of money" in (node.description or "")), None)
        if panel is not None:  # its tip shows the whole message
            xdo("mousemove", *centre(panel))
            time.sleep(1.5)
        screenshot(args, "price-1e400-refused.png")
        value = field(catalogue, "Purchase Cost", 1)
        tally.check("nothing was stored", value is None or abs(value) < 1e300, repr(value))
        tally.check('the text stays in "Purchase Price:"',
                    program.text_of("Purchase Price:") == "1e400")
    finally:
        program.kill()
        shutil.rmtree(folder)
    return tally.summary("price")


def start_display(display):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1024x24", "-dpi", "96",
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    if not wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{display.lstrip(':')}"), 10):
        sys.exit(f"Xvfb did not start on {display}")
    os.environ["DISPLAY"] = display
    return xvfb


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("test", choices=("kills", "two", "replace", "price"))
    parser.add_argument("count", type=int, nargs="?", default=100, help="kills: how many")
    parser.add_argument("--program", default="build/app/reelhaus-movies",
                        help="the program to drive (default: %(default)s)")
    parser.add_argument("--display", help="start an Xvfb on this display (:N) and use it")
    parser.add_argument("--shots", help="save screenshots of the messages in this folder")
    parser.add_argument("--longest", type=float, default=6.0,
                        help="kills: the latest moment of a kill after the window came up, "
                             "in seconds")
    parser.add_argument("--at-start", type=float, default=0.2,
                        help="kills: the share of kills that fall while the program starts")
    parser.add_argument("--seed", type=int, help="kills: seed of the random moments")
    args = parser.parse_args()
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    args.program = os.path.abspath(args.program)
    random.seed(args.seed)
    xvfb = start_display(args.display) if args.display else None
    # The program keeps its settings and its own catalogue out of the user's.
    home = tempfile.mkdtemp(prefix="reelhaus-home-")
    os.environ.update(XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
    global pyatspi
    import pyatspi
    try:
        run = {"kills": kills, "two": two_programs, "replace": replace, "price": price}
        return run[args.test](args)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
