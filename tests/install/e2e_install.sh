#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed programs
# as a user would:
#  - the menu entry and the metainfo pass their validators; icons, manual
#    pages, program folder, registry and links are where desktops look;
#  - LanebarWidget, its header, CMake package and Designer plugin are
#    installed, the plugin finds the widget's library, and a program built
#    with find_package(LanebarWidget) shows the bar of its Designer form;
#  - reelhaus-catalogue exports a five-movie catalogue (a header and five
#    records) and imports the file into a new user's catalogue, made from the
#    template, with the same values;
#  - the installed program started with an empty HOME under a virtual X server
#    makes the user's catalogue, says where in the status bar, and the next
#    start opens the same one.
# Skips (77) only when Xvfb or the validators are not installed. The virtual
# display is the first free one of E2E_DISPLAYS_FROM..E2E_DISPLAYS_TO (91..140).
#   e2e_install.sh BUILD_DIR [SCREENSHOT.png]
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
screenshot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
app_id=example.reelhaus.Movies

for tool in Xvfb desktop-file-validate appstreamcli sqlite3 xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

# --- the install ------------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install"; }
folder=$prefix/lib/reelhaus-movies

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "appstreamcli validate"
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ "$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")" = "$size $size" ] \
        || fail "icon $icon is not $size x $size"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
for page in reelhaus-movies reelhaus-catalogue; do
    [ -f "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page"
    if command -v man >/dev/null; then
        warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "manual page $page: $warnings"
    fi
    [ "$(readlink -f "$prefix/bin/$page")" = "$folder/$page" ] || fail "bin/$page does not lead to $folder"
done
for file in reelhaus-movies reelhaus-catalogue liblanebar.so libreelplatform.so ect/star.gif \
            help/index.html Template/data.mdb; do
    [ -e "$folder/$file" ] || fail "$file is missing from the program folder"
done
[ ! -e "$folder/Data" ] || fail "the program folder holds a Data folder: users would share it"
grep -q '"library": "liblanebar.so"' "$folder/components.json" \
    || fail "the registry does not name the installed control: $(cat "$folder/components.json")"
for binary in reelhaus-movies reelhaus-catalogue liblanebar.so libreelplatform.so; do
    runpath=$(readelf -d "$folder/$binary" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
    [ "$runpath" = '$ORIGIN' ] || fail "$binary looks for libraries in '$runpath'"
done

# --- Lanebar for Qt programs: the widget beside the control, its header and
# CMake package, and the Designer plugin, which finds the widget from its folder
plugin=$prefix/lib/qt6/plugins/designer/liblanebarwidgetplugin.so
for file in "$folder/liblanebarwidget.so" "$prefix/include/lanebar/LanebarWidget.h" \
            "$prefix/lib/cmake/LanebarWidget/LanebarWidgetConfig.cmake" "$plugin"; do
    [ -f "$file" ] || fail "$file was not installed"
done
plugin_libraries=$(ldd "$plugin")
if grep -q "not found" <<<"$plugin_libraries"; then
    fail "the Designer plugin misses libraries: $(grep 'not found' <<<"$plugin_libraries")"
fi
widget_loaded=$(sed -n 's/.*liblanebarwidget\.so => \(.*\) (0x.*/\1/p' <<<"$plugin_libraries")
[ -n "$widget_loaded" ] && [ "$(readlink -f "$widget_loaded")" = "$(readlink -f "$folder/liblanebarwidget.so")" ] \
    || fail "the Designer plugin does not load the installed widget: $plugin_libraries"
# A program of its own, built against the installed package as the guide says,
# shows the groups and items of its form.
consumer=$work/widget-consumer
{ cmake -S "$here/widget-consumer" -B "$consumer" -DCMAKE_PREFIX_PATH="$prefix" \
    && cmake --build "$consumer"; } >"$work/consumer.log" 2>&1 \
    || { cat "$work/consumer.log"; fail "a program using the installed LanebarWidget does not build"; }
shown=$(QT_QPA_PLATFORM=offscreen "$consumer/filterdemo" 2>"$work/consumer-run.log") \
    || { cat "$work/consumer-run.log"; fail "the installed LanebarWidget has no control"; }
[ "$shown" = $'Media: DVD Tape Blu-ray\nLending: Lent out' ] \
    || fail "the form's bar shows: $shown"
echo "a program built with find_package(LanebarWidget) shows its form's groups and items"

# --- the companion: export five movies, import them into a new user's catalogue
five=$work/five.mdb
cp "$folder/Template/data.mdb" "$five"
sqlite3 "$five" <<'SQL'
INSERT INTO Movies (Title, Media, Length, MyRating, Rated, LentOut, "Lent To", "Purchase Cost",
                    "Purchase Date", Plot, Location)
VALUES ('Alien', 'DVD', 117, 4, 1, 0, 'Nobody', 19.99, '2003-12-02', 'In space, no one can hear.', ''),
       ('Brazil', 'VHS', 132, NULL, 0, 1, 'Sam, next door', 0.1, NULL, 'Ducts; "forms"', NULL),
       ('Amélie', 'DVD', 122, 5, 1, 0, NULL, 12.5, '2002-02-12', 'Paris,
Montmartre', 'Shelf 2'),
       ('Casablanca 🎬', 'Laser', 102, 0, 0, 0, '', 1234567.89, '1999-12-31', NULL, 'Box "B"'),
       ('', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
SQL
user_home=$work/companion-home
mkdir "$user_home"
companion() { env -u XDG_DATA_HOME HOME="$user_home" "$prefix/bin/reelhaus-catalogue" "$@"; }
companion --catalogue "$five" export-csv "$work/five.csv" || fail "export-csv"
records=$(python3 -c 'import csv,sys; rows=list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8"))); print(len(rows), rows[0][0], rows[0][-1], len(rows[0]))' "$work/five.csv")
[ "$records" = "6 Title CoverLocation 23" ] || fail "the CSV is not a header and five records: $records"
companion import-csv "$work/five.csv" || fail "import-csv into the user's catalogue"
made=$user_home/.local/share/reelhaus-movies/Data/data.mdb
[ -f "$made" ] || fail "the companion did not make the user's catalogue $made"
every_value="SELECT $(sqlite3 "$five" "SELECT group_concat('quote(\"' || name || '\")', ' || ''|'' || ') FROM pragma_table_info('Movies')") FROM Movies ORDER BY rowid"
[ "$(sqlite3 "$five" "$every_value")" = "$(sqlite3 "$made" "$every_value")" ] \
    || fail "the imported movies differ from the exported ones"
companion check | grep -q "is sound: 5 movies" || fail "check of the user's catalogue"
echo "the companion exported five movies and imported them with the same values"

# --- the program, installed, with an empty HOME --------------------------------
display=""
for n in $(seq "${E2E_DISPLAYS_FROM:-91}" "${E2E_DISPLAYS_TO:-140}"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display
gui_home=$work/gui-home
mkdir "$gui_home"
user_catalogue=$gui_home/.local/share/reelhaus-movies/Data/data.mdb

start_and_read() { # start_and_read SCREENSHOT [e2e_read_texts.py arguments]
    local shot=$1
    shift
    env -u XDG_DATA_HOME HOME="$gui_home" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$prefix/bin/reelhaus-movies" >"$work/program.log" 2>&1 &
    local program_pid=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Reelhaus Movie Collection$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        cat "$work/program.log"
        kill "$program_pid" 2>/dev/null || true
        return 1
    fi
    local read_ok=0
    if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        /usr/bin/python3 "$here/e2e_read_texts.py" "$@" || read_ok=1
    fi
    if [ -n "$shot" ] && [ -x /usr/bin/import ]; then
        sleep 1
        /usr/bin/import -window root "$shot"
    fi
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    return $read_ok
}
export -f start_and_read
export work prefix gui_home here

dbus-run-session -- bash -c "start_and_read '$screenshot' --has 'Your catalogue was made in $user_catalogue' --has '# of Movies: 0'" \
    || fail "the first start of the installed program"
[ -f "$user_catalogue" ] || fail "the first start did not make $user_catalogue"
[ -f "$gui_home/.local/share/reelhaus-movies/Covers/None.jpg" ] || [ ! -e "$folder/Covers/None.jpg" ] \
    || fail "the placeholder cover was not put beside the user's catalogue"
sqlite3 "$user_catalogue" "INSERT INTO Movies (Title, Media) VALUES ('Reused', 'DVD')"
dbus-run-session -- bash -c "start_and_read '' --has '# of Movies: 1' --has 'Reused' --lacks 'Your catalogue was made in $user_catalogue'" \
    || fail "the second start of the installed program"
echo "the installed program made the user's catalogue on its first start and reopened it on the next"
