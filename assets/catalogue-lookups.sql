-- The first contents of the lookup lists delivered with the catalogue. The
-- user edits all of them but "Media", whose four values the filter bar knows.

INSERT INTO "Media" ("Media") VALUES
    ('DVD'), ('VHS'), ('VCD'), ('Laser');

INSERT INTO "Rating" ("Rating") VALUES
    ('G'), ('PG'), ('PG-13'), ('R'), ('NC-17'), ('NR'), ('Unrated'),
    ('X'), ('M'), ('GP'), ('TV-Y'), ('TV-G'), ('TV-PG'), ('TV-14'), ('TV-MA');

INSERT INTO "Catagories" ("Catagory") VALUES
    ('Action'), ('Adventure'), ('Animation'), ('Biography'), ('Comedy'),
    ('Crime'), ('Documentary'), ('Drama'), ('Family'), ('Fantasy'),
    ('Film Noir'), ('History'), ('Horror'), ('Musical'), ('Music'),
    ('Mystery'), ('Romance'), ('Science Fiction'), ('Short'), ('Sport'),
    ('Superhero'), ('Thriller'), ('War'), ('Western'), ('Anime'),
    ('Concert'), ('Foreign'), ('Kids'), ('TV Series');

INSERT INTO "Picture Format" ("Format") VALUES
    ('Widescreen'), ('Full Screen'), ('Anamorphic Widescreen'),
    ('Letterbox'), ('Pan and Scan'), ('1.33:1'), ('1.66:1'), ('1.78:1'),
    ('1.85:1'), ('2.35:1'), ('2.40:1'), ('Black and White');

INSERT INTO "Audio Format" ("Format") VALUES
    ('Dolby Digital 5.1'), ('Dolby Digital 6.1 EX'), ('Dolby Digital 2.0'),
    ('Dolby Surround'), ('DTS'), ('DTS-ES 6.1'), ('DTS 5.1'), ('PCM Stereo'),
    ('Stereo'), ('Mono'), ('THX');
