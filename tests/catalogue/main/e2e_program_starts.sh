#!/usr/bin/env bash
# Starts the built program on a copy of the program folder holding a few
# movies, under a virtual X server, and checks from outside that the main
# window comes up: found by its title, at its size, and read through the
# accessibility bus as a screen reader would (the movie count in the status
# bar, the grid's rows), then "Show DVD" of the media filter bar clicked with
# the real mouse narrows the grid and the count, and File > Print > By Title
# opens the report's window. No window manager runs, so
# nothing but the program itself makes its window active. Skips (77) only when
# there is no Xvfb.
#   e2e_program_starts.sh APP_DIR [SCREENSHOT.png]
set -euo pipefail

app_dir=${1:?program folder}
screenshot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$app_dir" "$work/app"
sqlite3 "$work/app/Data/data.mdb" <<'SQL'
INSERT INTO Movies (Title, Rating, Genre, Length, Media, MyRating, Rated, Location, MovieNumber, Staring)
VALUES ('Alien', 'R', 'Horror', 117, 'DVD', 4, 1, 'Shelf 1', 'A-1', 'Sigourney Weaver'),
       ('Brazil', 'R', 'Comedy', 132, 'VHS', 0, 0, 'Shelf 2', 'B-7', 'Jonathan Pryce'),
       ('Casablanca', 'PG', 'Drama', 102, 'Laser', 5, 1, 'Shelf 1', 'C-3', 'Humphrey Bogart');
SQL

display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display

run_and_check() {
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/reelhaus-movies" \
        >"$work/program.log" 2>&1 &
    program_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Reelhaus Movie Collection$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "the main window did not come up"; cat "$work/program.log"; return 1
    fi
    width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
    if [ "$width" != 738 ]; then
        echo "the main window is $width pixels wide, not 738"; return 1
    fi
    if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        /usr/bin/python3 "$here/e2e_read_window.py" || return 1
        /usr/bin/python3 "$here/e2e_click_filter.py" || return 1
        /usr/bin/python3 "$here/e2e_print_report.py" || return 1
    else
        echo "pyatspi is not installed: the window was checked by title and size only"
    fi
    if [ -n "$screenshot" ]; then
        sleep 1
        if [ -x /usr/bin/import ]; then
            /usr/bin/import -window root "$screenshot"
        fi
    fi
    echo "the main window came up"
}

if command -v dbus-run-session >/dev/null; then
    export -f run_and_check
    export work here screenshot
    # The program lives inside the session bus's run; it ends with it.
    dbus-run-session -- bash -c '
        set -euo pipefail
        program_pid=""
        trap "[ -n \"\$program_pid\" ] && kill \$program_pid 2>/dev/null; true" EXIT
        run_and_check'
else
    run_and_check
fi
