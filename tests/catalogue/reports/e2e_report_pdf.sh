#!/usr/bin/env bash
# Runs the built program from the command line as a script would, with no
# display at all: `--report NAME --pdf FILE` on a copy of the program folder
# holding a few movies, and reads the PDF back with pdftotext. Checks the
# movie list by title, the lent-out list, and that failures are told with a
# non-zero exit code.
#   e2e_report_pdf.sh APP_DIR
set -euo pipefail

app_dir=${1:?program folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$app_dir" "$work/app"
sqlite3 "$work/app/Data/data.mdb" <<'SQL'
INSERT INTO Movies (Title, Rating, Genre, Length, Media, MyRating, Location, MovieNumber,
                    LentOut, "Lent To", "Date Lent", "Purchase Cost")
VALUES ('Casablanca', 'PG', 'Drama', 102, 'Laser', 5, 'Shelf 1', 'C-3', 1, 'Ann', '2003-03-05', 1234.5),
       ('Brazil', 'R', 'Comedy', 132, 'VHS', 0, 'Shelf 2', 'B-7', 0, 'Nobody', NULL, 9.99),
       ('Alien', 'R', 'Horror', 117, 'DVD', 4, 'Shelf 1', 'A-1', 1, 'Bob', '2001-12-24', 20);
SQL

fail() { echo "$*"; exit 1; }

report() { # NAME FILE: runs the program with no display and no platform chosen
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=en_US.UTF-8 \
        "$work/app/reelhaus-movies" --report "$1" --pdf "$2"
}

report by-title "$work/by-title.pdf" || fail "--report by-title exited with $?"
text=$(pdftotext -layout "$work/by-title.pdf" -)
grep -q "Reelhaus Movie Collection" <<<"$text" || fail "no title in the PDF: $text"
for caption in Title Rating Genre Length Media MyRating Location MovieNumber; do
    grep -qw "$caption" <<<"$text" || fail "no caption $caption in the PDF"
done
order=$(grep -oE '^ *(Alien|Brazil|Casablanca)' <<<"$text" | tr -d ' ' | paste -sd,)
[ "$order" = "Alien,Brazil,Casablanca" ] || fail "titles not in title order: $order"

report lent-out "$work/lent-out.pdf" || fail "--report lent-out exited with $?"
text=$(pdftotext -layout "$work/lent-out.pdf" -)
grep -qE 'Alien +Bob +Monday 24 December 2001 +\$20\.00' <<<"$text" ||
    fail "Alien is not listed with borrower, date and price: $text"
grep -qE 'Casablanca +Ann +Wednesday 05 March 2003 +\$1,234\.50' <<<"$text" ||
    fail "Casablanca is not listed with borrower, date and price: $text"
! grep -q Brazil <<<"$text" || fail "Brazil is not lent out but is listed"

set +e
errors=$(report by-plot "$work/x.pdf" 2>&1)
code=$?
set -e
[ "$code" -eq 2 ] || fail "an unknown report exited with $code, not 2"
grep -q 'There is no report named "by-plot"' <<<"$errors" || fail "unclear message: $errors"

rm "$work/app/Data/data.mdb"
set +e
errors=$(report by-title "$work/y.pdf" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || fail "a missing catalogue exited with $code, not 1"
grep -q 'Could not open the catalogue' <<<"$errors" || fail "unclear message: $errors"
[ ! -e "$work/y.pdf" ] || fail "a PDF was written although the catalogue is missing"

echo "the reports were written from the command line without a display"
