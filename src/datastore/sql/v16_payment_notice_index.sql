-- The payment notices and their file read every payment of last year and
-- this year with its day and amount. The fee month's index carries those
-- columns too, so the reading comes from the index alone, in month order,
-- instead of one look-up in the table for each of tens of thousands of rows;
-- its first two columns still give the next 순번 of a month.
DROP INDEX IF EXISTS IX_수련비납부_년월분_순번;
CREATE INDEX IX_수련비납부_년월분_순번 ON T_수련비납부 (년월분, 순번, 회원번호, 납부일자, 납부액);
