-- The tables of the Reelhaus Movies catalogue file (Data/data.mdb).
--
-- Names are spelled exactly as the program uses them, spaces and odd spellings
-- included ("Catagories", "Staring", "No Discs"). Every column of "Movies"
-- accepts NULL: a new movie is written as a row with no column set.
--
-- Types are chosen so that what is typed comes back unchanged (see
-- docs/data-types.md): money is REAL (19.99 reads back as 19.99), dates are
-- ISO 'YYYY-MM-DD' text, yes/no columns hold 0 or 1, counts are integers.
-- Money stays within the range of a currency amount, so no infinity is stored.
-- The CHECK constraints keep other kinds of values out, so a wrong value is
-- refused when written instead of being stored as text. A date must be a
-- real calendar day: with '+0 days', date() turns 2023-02-29 into 2023-03-01,
-- which differs from the value. Only built-in SQLite functions are used, so
-- the stock sqlite3 shell reads and writes the file.
--
-- Rows carry no key column of their own: the program addresses movies by
-- position and the data layer by SQLite's rowid.

PRAGMA user_version = 1;

CREATE TABLE "Movies" (
    "Title"             TEXT,
    "Rating"            TEXT,
    "Genre"             TEXT,
    "Length"            INTEGER CHECK ("Length" IS NULL OR
                            (typeof("Length") = 'integer' AND "Length" BETWEEN -32768 AND 32767)),
    "Media"             TEXT,
    "MyRating"          INTEGER CHECK ("MyRating" IS NULL OR
                            (typeof("MyRating") = 'integer' AND "MyRating" BETWEEN 0 AND 5)),
    "Location"          TEXT,
    "MovieNumber"       TEXT,
    "Director_Producer" TEXT,
    "Staring"           TEXT,
    "Plot"              TEXT,
    "SpecialFeatures"   TEXT,
    "PictureFormat"     TEXT,
    "AudioFormat"       TEXT,
    "No Discs"          INTEGER CHECK ("No Discs" IS NULL OR
                            (typeof("No Discs") = 'integer' AND "No Discs" BETWEEN -32768 AND 32767)),
    "Purchase Cost"     REAL CHECK ("Purchase Cost" IS NULL OR
                            (typeof("Purchase Cost") = 'real' AND abs("Purchase Cost") <= 922337203685477.5807)),
    "Purchase Date"     DATE CHECK ("Purchase Date" IS NULL OR
                            (typeof("Purchase Date") = 'text' AND date("Purchase Date", '+0 days') IS "Purchase Date")),
    "Rated"             BOOLEAN CHECK ("Rated" IS NULL OR "Rated" IN (0, 1)),
    "Last Viewed"       DATE CHECK ("Last Viewed" IS NULL OR
                            (typeof("Last Viewed") = 'text' AND date("Last Viewed", '+0 days') IS "Last Viewed")),
    "LentOut"           BOOLEAN CHECK ("LentOut" IS NULL OR "LentOut" IN (0, 1)),
    "Lent To"           TEXT,
    "Date Lent"         DATE CHECK ("Date Lent" IS NULL OR
                            (typeof("Date Lent") = 'text' AND date("Date Lent", '+0 days') IS "Date Lent")),
    "CoverLocation"     TEXT
);

-- The lookup lists behind the drop-downs of the details panel. A movie keeps
-- the text it was given; no key links it to a lookup row.
CREATE TABLE "Rating"         ("Rating"   TEXT);
CREATE TABLE "Catagories"     ("Catagory" TEXT);
CREATE TABLE "Media"          ("Media"    TEXT);
CREATE TABLE "Picture Format" ("Format"   TEXT);
CREATE TABLE "Audio Format"   ("Format"   TEXT);
