-- Indexes for the look-ups of the fee register, the receipts, the cash book
-- and the deletion by period.

-- Payments by the day they were paid (the register's look-up by period,
-- the deletion of payments by period).
CREATE INDEX IF NOT EXISTS IX_수련비납부_납부일자 ON T_수련비납부 (납부일자);

-- The next 순번 of a fee month is its MAX(순번) + 1: read from the end of
-- this index instead of every payment of the month. It serves the look-ups
-- by fee month as well, so the one-column index goes.
CREATE INDEX IF NOT EXISTS IX_수련비납부_년월분_순번 ON T_수련비납부 (년월분, 순번);
DROP INDEX IF EXISTS IX_수련비납부_년월분;

-- No index on 퇴관일: nearly every list asks for "퇴관일 IS NULL", which the
-- statistics (an average over all values) would make look rare, and the
-- planner would read every active member to find one day's payments.

-- The start of a name, bound with its "%" ("회원명 LIKE :name"): LIKE ignores
-- case, so only an index that ignores case can serve it, and only when the
-- bound text itself carries the "%" (not ":name || '%'").
CREATE INDEX IF NOT EXISTS IX_회원_회원명_앞글자 ON T_회원 (회원명 COLLATE NOCASE);
