#!/usr/bin/env python3
"""Writes the seed inputs of a text fuzz target into a folder.

    python3 scripts/fuzz-seeds.py TARGET FOLDER

fuzz_jettranslator   the query texts the program sends (record sources read
                     from its sources, sorts and find criteria as it writes
                     them), each as record source or criterion, both dialects
fuzz_jetlikepattern  find patterns with values to match
fuzz_csvreader       small CSV files as the companion exports and users edit

The picture seeds are the test pictures (tests/pictures) and the raster
pictures tests/platform/WritePictureSeeds.cpp writes; scripts/fuzz.sh makes
them.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def program_record_sources():
    """Every "Select * From ..." text and table name the program's sources hold."""
    texts = set()
    for source in (ROOT / "catalogue").rglob("*.cpp"):
        for text in re.findall(r'"((?:SELECT|Select) \* (?:FROM|From) [^"\\]*)"', source.read_text()):
            texts.add(text)
    main = (ROOT / "catalogue" / "main" / "MainWindow.cpp").read_text()
    texts.update(re.findall(r'source\("\w+", "[^"]*", "([^"]+)"\)', main))
    return sorted(texts)


def sorts():
    """The sorts the column headers and the toolbar add to the movie list."""
    browsing = (ROOT / "catalogue" / "main" / "MovieBrowsing.cpp").read_text()
    block = re.search(r"kToolbarSortColumns\[\] = \{([^}]*)\}", browsing).group(1)
    columns = re.findall(r'"([^"]+)"', block)
    return ([f"Select * From Movies Order By [{c}] ASC" for c in columns[:2]] +
            [f"Select * From Movies Order By {c} DESC" for c in columns])


def find_criteria():
    """What the find dialog writes for each of its fields, with texts a user types."""
    find = (ROOT / "catalogue" / "dialogs" / "Find.cpp").read_text()
    fields = re.findall(r'\{"[^"]*", "(\w+)", \{', find)
    typed = ["The", "O''Brien", "[a-c]#?", "100%_"]
    criteria = [f"{field} LIKE '{text}*'" for field in fields for text in typed[:1]]
    criteria += [f"Title LIKE '{text}*'" for text in typed[1:]]
    criteria += [
        "LentOut = Yes AND [Date Lent] < '2020-01-01'",
        "NOT (Length >= 120 OR [No Discs] <> -2) AND `Purchase Cost` > 19.99",
        "Genre IS NOT NULL AND Title NOT LIKE \"*II\"",
    ]
    return criteria


def table_count():
    schema = (ROOT / "assets" / "catalogue-schema.sql").read_text()
    return len(re.findall(r"CREATE TABLE", schema))


def translator_seeds():
    """The first byte: bit 0 the server dialect, bit 1 a criterion, the rest
    which table (one past the last: any table)."""
    seeds = []
    for text in program_record_sources() + sorts():
        for dialect in (0, 1):
            seeds.append(bytes([dialect]) + text.encode())
    for text in find_criteria():
        for table in range(table_count() + 1):
            for dialect in (0, 1):
                seeds.append(bytes([dialect | 2 | table << 2]) + text.encode())
    return seeds


def like_seeds():
    """A pattern, then values each after a zero byte."""
    cases = [
        ("The*", ["The Matrix", "the matrix", "Theater"]),
        ("*abd", ["abcabd", "abd"]),
        ("A?ien", ["Alien", "Aien", "AÉien"]),
        ("Rocky #*", ["Rocky 4", "Rocky IV"]),
        ("[a-c]*[!x-z]", ["Batman", "batmaN", "Zorro"]),
        ("5[*]2[?][#][[]", ["5*2?#[", "512"]),
        ("a[]b]", ["ab]", "a]b"]),
        ("[abc*", ["[abc", "[ABCD"]),
        ("a[x-]b%_", ["a-b%_", "axb%_"]),
        ("Éclair*", ["éclair", "ÉCLAIR au chocolat", "Eclair"]),
        ("*ß?", ["Straße", "STRASSE"]),
        ("a.b|c\\d(e)+^$", ["a.b|c\\d(e)+^$"]),
    ]
    return [b"\0".join([p.encode()] + [v.encode() for v in values]) for p, values in cases]


def csv_seeds():
    """The first byte: in how small pieces the file arrives."""
    header = ("Title,Rating,Genre,Length,Media,MyRating,Location,MovieNumber,"
              "Director_Producer,Staring,Plot,SpecialFeatures,PictureFormat,AudioFormat,"
              "No Discs,Purchase Cost,Purchase Date,Rated,Last Viewed,LentOut,Lent To,Date Lent")
    files = [
        header + "\r\nThe Matrix,R,Sci-Fi,136,DVD,5,Shelf 1,42,Wachowski,\"Reeves, Keanu\","
        "\"A \"\"hacker\"\"\r\nlearns\",,Widescreen,Dolby,1,19.99,2001-03-04,Yes,,No,,\r\n",
        "\ufeffTitle,Plot\n\"\",\n,\"\"\n\nÉclair,naïve\n",
        "a,b\rc,\"d\re\"\r\n\r\n",
        "x,\"unclosed\n",
        "x,\"closed\"after\n",
        "plain\"quote,\udcff\n",
    ]
    return [bytes([piece]) + text.encode("utf-8", "surrogateescape") for piece, text in
            zip([0, 1, 2, 15, 4, 7], files)]


def main():
    target, folder = sys.argv[1], Path(sys.argv[2])
    writers = {"fuzz_jettranslator": translator_seeds, "fuzz_jetlikepattern": like_seeds,
               "fuzz_csvreader": csv_seeds}
    if target not in writers:
        sys.exit(f"no seeds are written for {target}")
    folder.mkdir(parents=True, exist_ok=True)
    for number, seed in enumerate(writers[target]()):
        (folder / f"seed-{number:03d}").write_bytes(seed)


if __name__ == "__main__":
    main()
