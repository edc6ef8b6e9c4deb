-- Sort keys and counts for browsing a large catalogue quickly. Run after
-- catalogue-schema.sql when the delivered catalogue is made, and by the
-- program, in one transaction, on a catalogue file that lacks any of the
-- objects below (it drops what there is of them first).
--
-- Everything here is plain SQLite: the triggers keep the keys and counts up
-- to date with built-in functions only, so the sqlite3 shell (or any other
-- SQLite program) may add, change and delete movies, and `pragma
-- integrity_check` passes without the program's own functions.
--
-- "Movie Keys" holds, for each movie (by its rowid), the values the program
-- sorts and filters by, as keys whose plain binary order is the program's
-- order: text ignores case for every alphabet and puts accented letters
-- beside their base letter (e.g. "Eclair", "Éclair", "Edge"). For text that
-- is pure ASCII the key is lower(text), which SQL makes here; a key for any
-- other text is left NULL for the program to fill in (its jet_sort_key()),
-- which it does before it next reads the keys. A NULL value has the key
-- -Inf, so that it sorts first, as NULL does, and no key is NULL once made.
-- The columns have no declared type, so a key keeps its storage class:
-- numbers before text before blobs, as in the program's order.
--
-- "Movie Counts" counts the movies by Media and by block of 1024 rowids, so
-- that the program learns how many movies a view holds, and where in the
-- table's own order a position lies, without reading the movies. A movie
-- without Media is counted under '' with "Media Is Null" set. Rows that
-- count no movie any more stay.

CREATE TABLE "Movie Keys" (
    "Movie" INTEGER PRIMARY KEY,
    "Title", "Rating", "Genre", "Length", "Media", "MyRating", "Location", "MovieNumber"
);

CREATE VIEW "Movie Keys Made In SQL" AS SELECT
    rowid AS "Movie",
    CASE WHEN "Title" IS NULL THEN -1e999 WHEN typeof("Title") <> 'text' THEN "Title"
         WHEN length(CAST("Title" AS BLOB)) = length("Title") THEN lower("Title") END AS "Title",
    CASE WHEN "Rating" IS NULL THEN -1e999 WHEN typeof("Rating") <> 'text' THEN "Rating"
         WHEN length(CAST("Rating" AS BLOB)) = length("Rating") THEN lower("Rating") END AS "Rating",
    CASE WHEN "Genre" IS NULL THEN -1e999 WHEN typeof("Genre") <> 'text' THEN "Genre"
         WHEN length(CAST("Genre" AS BLOB)) = length("Genre") THEN lower("Genre") END AS "Genre",
    coalesce("Length", -1e999) AS "Length",
    CASE WHEN "Media" IS NULL THEN -1e999 WHEN typeof("Media") <> 'text' THEN "Media"
         WHEN length(CAST("Media" AS BLOB)) = length("Media") THEN lower("Media") END AS "Media",
    coalesce("MyRating", -1e999) AS "MyRating",
    CASE WHEN "Location" IS NULL THEN -1e999 WHEN typeof("Location") <> 'text' THEN "Location"
         WHEN length(CAST("Location" AS BLOB)) = length("Location") THEN lower("Location") END AS "Location",
    CASE WHEN "MovieNumber" IS NULL THEN -1e999 WHEN typeof("MovieNumber") <> 'text' THEN "MovieNumber"
         WHEN length(CAST("MovieNumber" AS BLOB)) = length("MovieNumber") THEN lower("MovieNumber") END AS "MovieNumber"
FROM "Movies";

CREATE TABLE "Movie Counts" (
    "Media" NOT NULL,
    "Media Is Null" INTEGER NOT NULL,
    "Block" INTEGER NOT NULL,
    "Movies" INTEGER NOT NULL,
    PRIMARY KEY ("Block", "Media", "Media Is Null")
) WITHOUT ROWID;

-- The movies there are: filled here, so that an older catalogue gets them.
INSERT INTO "Movie Keys" SELECT * FROM "Movie Keys Made In SQL";
INSERT INTO "Movie Counts"
    SELECT ifnull("Media", ''), "Media" IS NULL, rowid >> 10, count(*) FROM "Movies" GROUP BY 3, 1, 2;

-- One index per sort column, and one per sort column under Media for the
-- views of one Media; ties go by rowid.
CREATE INDEX "Movie Keys by Title" ON "Movie Keys" ("Title");
CREATE INDEX "Movie Keys by Rating" ON "Movie Keys" ("Rating");
CREATE INDEX "Movie Keys by Genre" ON "Movie Keys" ("Genre");
CREATE INDEX "Movie Keys by Length" ON "Movie Keys" ("Length");
CREATE INDEX "Movie Keys by Media" ON "Movie Keys" ("Media");
CREATE INDEX "Movie Keys by MyRating" ON "Movie Keys" ("MyRating");
CREATE INDEX "Movie Keys by Location" ON "Movie Keys" ("Location");
CREATE INDEX "Movie Keys by MovieNumber" ON "Movie Keys" ("MovieNumber");
CREATE INDEX "Movie Keys by Media and Title" ON "Movie Keys" ("Media", "Title");
CREATE INDEX "Movie Keys by Media and Rating" ON "Movie Keys" ("Media", "Rating");
CREATE INDEX "Movie Keys by Media and Genre" ON "Movie Keys" ("Media", "Genre");
CREATE INDEX "Movie Keys by Media and Length" ON "Movie Keys" ("Media", "Length");
CREATE INDEX "Movie Keys by Media and MyRating" ON "Movie Keys" ("Media", "MyRating");
CREATE INDEX "Movie Keys by Media and Location" ON "Movie Keys" ("Media", "Location");
CREATE INDEX "Movie Keys by Media and MovieNumber" ON "Movie Keys" ("Media", "MovieNumber");

CREATE TRIGGER "Movie added" AFTER INSERT ON "Movies" BEGIN
    INSERT INTO "Movie Keys" SELECT * FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid;
    INSERT INTO "Movie Counts" VALUES (ifnull(new."Media", ''), new."Media" IS NULL, new.rowid >> 10, 1)
        ON CONFLICT DO UPDATE SET "Movies" = "Movies" + 1;
END;

CREATE TRIGGER "Movie deleted" AFTER DELETE ON "Movies" BEGIN
    DELETE FROM "Movie Keys" WHERE "Movie" = old.rowid;
    UPDATE "Movie Counts" SET "Movies" = "Movies" - 1 WHERE "Media" = ifnull(old."Media", '')
        AND "Media Is Null" = (old."Media" IS NULL) AND "Block" = old.rowid >> 10;
END;

-- A movie that changes its rowid is deleted and added again.
CREATE TRIGGER "Movie renumbered" AFTER UPDATE ON "Movies" WHEN old.rowid <> new.rowid BEGIN
    DELETE FROM "Movie Keys" WHERE "Movie" = old.rowid;
    INSERT INTO "Movie Keys" SELECT * FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid;
    UPDATE "Movie Counts" SET "Movies" = "Movies" - 1 WHERE "Media" = ifnull(old."Media", '')
        AND "Media Is Null" = (old."Media" IS NULL) AND "Block" = old.rowid >> 10;
    INSERT INTO "Movie Counts" VALUES (ifnull(new."Media", ''), new."Media" IS NULL, new.rowid >> 10, 1)
        ON CONFLICT DO UPDATE SET "Movies" = "Movies" + 1;
END;

-- One trigger per sort column, so that a change rewrites only its own index.
CREATE TRIGGER "Movie Title changed" AFTER UPDATE OF "Title" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Title" IS NOT new."Title" BEGIN
    UPDATE "Movie Keys" SET "Title" =
        (SELECT "Title" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie Rating changed" AFTER UPDATE OF "Rating" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Rating" IS NOT new."Rating" BEGIN
    UPDATE "Movie Keys" SET "Rating" =
        (SELECT "Rating" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie Genre changed" AFTER UPDATE OF "Genre" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Genre" IS NOT new."Genre" BEGIN
    UPDATE "Movie Keys" SET "Genre" =
        (SELECT "Genre" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie Length changed" AFTER UPDATE OF "Length" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Length" IS NOT new."Length" BEGIN
    UPDATE "Movie Keys" SET "Length" = coalesce(new."Length", -1e999) WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie Media changed" AFTER UPDATE OF "Media" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Media" IS NOT new."Media" BEGIN
    UPDATE "Movie Keys" SET "Media" =
        (SELECT "Media" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
    UPDATE "Movie Counts" SET "Movies" = "Movies" - 1 WHERE "Media" = ifnull(old."Media", '')
        AND "Media Is Null" = (old."Media" IS NULL) AND "Block" = old.rowid >> 10;
    INSERT INTO "Movie Counts" VALUES (ifnull(new."Media", ''), new."Media" IS NULL, new.rowid >> 10, 1)
        ON CONFLICT DO UPDATE SET "Movies" = "Movies" + 1;
END;
CREATE TRIGGER "Movie MyRating changed" AFTER UPDATE OF "MyRating" ON "Movies"
    WHEN old.rowid = new.rowid AND old."MyRating" IS NOT new."MyRating" BEGIN
    UPDATE "Movie Keys" SET "MyRating" = coalesce(new."MyRating", -1e999)
        WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie Location changed" AFTER UPDATE OF "Location" ON "Movies"
    WHEN old.rowid = new.rowid AND old."Location" IS NOT new."Location" BEGIN
    UPDATE "Movie Keys" SET "Location" =
        (SELECT "Location" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
END;
CREATE TRIGGER "Movie MovieNumber changed" AFTER UPDATE OF "MovieNumber" ON "Movies"
    WHEN old.rowid = new.rowid AND old."MovieNumber" IS NOT new."MovieNumber" BEGIN
    UPDATE "Movie Keys" SET "MovieNumber" =
        (SELECT "MovieNumber" FROM "Movie Keys Made In SQL" WHERE "Movie" = new.rowid)
        WHERE "Movie" = new.rowid;
END;

PRAGMA user_version = 2;
