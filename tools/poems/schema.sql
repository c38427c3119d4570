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
