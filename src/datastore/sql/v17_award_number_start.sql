-- 상장발부 holds the number the next award certificate prints, yet the
-- dojang record was delivered with 0, so the first certificate printed
-- "제 0 호". No certificate ever leaves the counter at 0 (printing stores the
-- printed number + 1), so a 0 only means none was printed yet: it becomes 1,
-- and a counter already moved on is left as it stands.
UPDATE T_도장정보 SET 상장발부 = 1 WHERE 상장발부 IS NULL OR 상장발부 = 0;
