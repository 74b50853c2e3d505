-- Dojang exam results: the lists look a whole exam up by its number, and
-- the exam terms read one month of points.
CREATE INDEX IF NOT EXISTS IX_심사_심사명 ON T_심사 (심사명);
CREATE INDEX IF NOT EXISTS IX_벌점_벌점일자 ON T_벌점 (벌점일자);
