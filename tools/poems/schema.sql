-- The gateway's poem database. The staging table `raw` holds one poem per row (dynasty number,
-- poet, title, lines joined by "<br>") in corpus order; the rest of this file turns it into the
-- served tables. Poets are told apart by name within a dynasty and numbered by first appearance.
--
-- The poetry page asks for a dynasty's poet names and poet ids in two separate statements and
-- pairs the answers by position, so both must come back in the same order. The only index on
-- zuo sorts by n_id and then z_id and also holds the name: both statements read it alone, in
-- z_id order. (An index on (n_id, zuo) would return the names sorted by name and break the
-- pairing.)
CREATE TABLE zuo(z_id INTEGER PRIMARY KEY, zuo TEXT NOT NULL, n_id INTEGER NOT NULL);
CREATE TABLE poem(title TEXT NOT NULL, content TEXT NOT NULL, id1 INTEGER NOT NULL,
                  id2 INTEGER NOT NULL);
CREATE TABLE sys(gongneng TEXT PRIMARY KEY, zhuangtai TEXT NOT NULL);

INSERT INTO zuo(zuo, n_id)
  SELECT author, n_id FROM raw GROUP BY n_id, author ORDER BY min(rowid);
CREATE INDEX zuo_by_name ON zuo(n_id, zuo);
INSERT INTO poem(title, content, id1, id2)
  SELECT r.title, r.content, r.n_id, z.z_id
  FROM raw r JOIN zuo z ON z.n_id = r.n_id AND z.zuo = r.author ORDER BY r.rowid;
DROP INDEX zuo_by_name;
DROP TABLE raw;

CREATE INDEX zuo_by_dynasty ON zuo(n_id, z_id, zuo);
CREATE INDEX poem_by_poet ON poem(id1, id2);

-- The lines of five and seven characters, for the acrostic poems: each poem is cut at its line
-- breaks and its punctuation, and a piece of exactly five or seven Chinese characters is a line
-- (a piece with anything else in it, a missing-character mark or a quote, is none). A line that
-- occurs in several poems is kept once, with its first poem.
--
-- verse_key finds a line by its length, the place of a character in it (1 the head, 2 the
-- middle, 3 the tail) and that character, and numbers the lines of each such kind 1, 2, … in
-- corpus order, keeping the first 100: max(seq) is how many there are, and a drawn number is
-- one step down the primary key. The cap keeps the file small (the common characters would
-- otherwise bring tens of thousands of lines each) and favours the earlier dynasties, which
-- the corpus lists first. verse_source copies each used poem's title and poet, so the lines
-- never depend on the rowids of poem.
CREATE TEMP TABLE piece(id INTEGER PRIMARY KEY, body TEXT NOT NULL, source INTEGER NOT NULL);
WITH RECURSIVE cut(source, piece, rest) AS (
  SELECT rowid, '', replace(replace(replace(replace(replace(replace(replace(replace(
           content, '<br>', '|'), '，', '|'), '。', '|'), '？', '|'), '！', '|'), '；', '|'),
           '：', '|'), '、', '|') || '|'
  FROM poem
  UNION ALL
  SELECT source, substr(rest, 1, instr(rest, '|') - 1), substr(rest, instr(rest, '|') + 1)
  FROM cut WHERE rest <> '')
INSERT INTO temp.piece(body, source)
  SELECT piece, min(source) FROM cut
  WHERE length(piece) IN (5, 7) AND piece NOT GLOB '*[^一-鿿]*'
  GROUP BY piece ORDER BY min(source), piece;

CREATE TEMP TABLE piece_key AS
  SELECT size, place, ch, row_number() OVER (PARTITION BY size, place, ch ORDER BY id) AS seq, id
  FROM (SELECT length(body) AS size, 1 AS place, substr(body, 1, 1) AS ch, id FROM temp.piece
        UNION ALL
        SELECT length(body), 2, substr(body, (length(body) + 1) / 2, 1), id FROM temp.piece
        UNION ALL
        SELECT length(body), 3, substr(body, -1, 1), id FROM temp.piece);
DELETE FROM temp.piece_key WHERE seq > 100;

CREATE TABLE verse(id INTEGER PRIMARY KEY, body TEXT NOT NULL, source INTEGER NOT NULL);
INSERT INTO verse(id, body, source)
  SELECT id, body, source FROM temp.piece WHERE id IN (SELECT id FROM temp.piece_key);
CREATE TABLE verse_key(size INTEGER NOT NULL, place INTEGER NOT NULL, ch TEXT NOT NULL,
                       seq INTEGER NOT NULL, verse INTEGER NOT NULL,
                       PRIMARY KEY(size, place, ch, seq)) WITHOUT ROWID;
INSERT INTO verse_key SELECT size, place, ch, seq, id FROM temp.piece_key ORDER BY 1, 2, 3, 4;
CREATE TABLE verse_source(id INTEGER PRIMARY KEY, title TEXT NOT NULL, poet INTEGER NOT NULL);
INSERT INTO verse_source(id, title, poet)
  SELECT rowid, title, id2 FROM poem WHERE rowid IN (SELECT source FROM verse);
DROP TABLE temp.piece_key;
DROP TABLE temp.piece;
