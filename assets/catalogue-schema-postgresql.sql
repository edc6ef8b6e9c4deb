-- The tables of a Reelhaus Movies catalogue on a PostgreSQL server, made by
-- "reelhaus-catalogue init" in an empty database (the lookup rows follow from
-- catalogue-lookups.sql). The same tables and columns as the catalogue file,
-- with these differences:
--
--  - Every table has a row number of its own, "rowid", which the program
--    addresses rows by (the file uses SQLite's rowid). The server gives it.
--  - Text compares, sorts and matches without regard to case, for every
--    alphabet: text columns take jet_nocase, an ICU collation that ignores
--    case and only case ('Éclair' = 'éclair', 'Eclair' < 'Éclair' < 'Edge').
--    LIKE is matched as a case-blind regular expression under jet_fold (an
--    ICU collation that can match patterns); a trigram index serves it.
--  - The CHECK constraints keep out what the file's constraints keep out.

CREATE COLLATION IF NOT EXISTS jet_nocase
    (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE COLLATION IF NOT EXISTS jet_fold (provider = icu, locale = 'und');
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE TABLE "Movies" (
    rowid               bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    "Title"             text COLLATE jet_nocase,
    "Rating"            text COLLATE jet_nocase,
    "Genre"             text COLLATE jet_nocase,
    "Length"            smallint,
    "Media"             text COLLATE jet_nocase,
    "MyRating"          smallint CHECK ("MyRating" BETWEEN 0 AND 5),
    "Location"          text COLLATE jet_nocase,
    "MovieNumber"       text COLLATE jet_nocase,
    "Director_Producer" text COLLATE jet_nocase,
    "Staring"           text COLLATE jet_nocase,
    "Plot"              text COLLATE jet_nocase,
    "SpecialFeatures"   text COLLATE jet_nocase,
    "PictureFormat"     text COLLATE jet_nocase,
    "AudioFormat"       text COLLATE jet_nocase,
    "No Discs"          smallint,
    "Purchase Cost"     double precision,
    "Purchase Date"     text CHECK ("Purchase Date" ~ '^\d{4}-\d{2}-\d{2}$'
                            AND to_char("Purchase Date"::date, 'YYYY-MM-DD') = "Purchase Date"),
    "Rated"             smallint CHECK ("Rated" IN (0, 1)),
    "Last Viewed"       text CHECK ("Last Viewed" ~ '^\d{4}-\d{2}-\d{2}$'
                            AND to_char("Last Viewed"::date, 'YYYY-MM-DD') = "Last Viewed"),
    "LentOut"           smallint CHECK ("LentOut" IN (0, 1)),
    "Lent To"           text COLLATE jet_nocase,
    "Date Lent"         text CHECK ("Date Lent" ~ '^\d{4}-\d{2}-\d{2}$'
                            AND to_char("Date Lent"::date, 'YYYY-MM-DD') = "Date Lent"),
    "CoverLocation"     text COLLATE jet_nocase
);

-- The filter bar's media, the columns the grid sorts by, and finds on titles.
CREATE INDEX "Movies Title" ON "Movies" ("Title" NULLS FIRST, rowid);
CREATE INDEX "Movies Rating" ON "Movies" ("Rating" NULLS FIRST, rowid);
CREATE INDEX "Movies Genre" ON "Movies" ("Genre" NULLS FIRST, rowid);
CREATE INDEX "Movies Length" ON "Movies" ("Length" NULLS FIRST, rowid);
CREATE INDEX "Movies Media" ON "Movies" ("Media" NULLS FIRST, rowid);
CREATE INDEX "Movies MyRating" ON "Movies" ("MyRating" NULLS FIRST, rowid);
CREATE INDEX "Movies Location" ON "Movies" ("Location" NULLS FIRST, rowid);
CREATE INDEX "Movies MovieNumber" ON "Movies" ("MovieNumber" NULLS FIRST, rowid);
-- A descending sort keeps ties in row order too, which the indexes above,
-- read backwards, would reverse: each sort column has a descending index.
CREATE INDEX "Movies Title descending" ON "Movies" ("Title" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Rating descending" ON "Movies" ("Rating" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Genre descending" ON "Movies" ("Genre" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Length descending" ON "Movies" ("Length" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Media descending" ON "Movies" ("Media" DESC NULLS LAST, rowid);
CREATE INDEX "Movies MyRating descending" ON "Movies" ("MyRating" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Location descending" ON "Movies" ("Location" DESC NULLS LAST, rowid);
CREATE INDEX "Movies MovieNumber descending" ON "Movies" ("MovieNumber" DESC NULLS LAST, rowid);
CREATE INDEX "Movies Title words" ON "Movies"
    USING gin (("Title" COLLATE jet_fold) gin_trgm_ops);

CREATE TABLE "Rating"         (rowid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                               "Rating"   text COLLATE jet_nocase);
CREATE TABLE "Catagories"     (rowid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                               "Catagory" text COLLATE jet_nocase);
CREATE TABLE "Media"          (rowid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                               "Media"    text COLLATE jet_nocase);
CREATE TABLE "Picture Format" (rowid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                               "Format"   text COLLATE jet_nocase);
CREATE TABLE "Audio Format"   (rowid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                               "Format"   text COLLATE jet_nocase);
