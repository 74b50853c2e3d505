-- The award kinds 01 to 09 print a title and body fixed by the program; the
-- delivered names said other awards, so the list, the award records and the
-- merit looked up by name disagreed with the paper. Each code now carries
-- the name of what it prints.

UPDATE T_상장목록 SET 상장명 = CASE 상장코드
    WHEN '01' THEN '품새상'
    WHEN '02' THEN '겨루기상'
    WHEN '03' THEN '우수상'
    WHEN '04' THEN '최우수상'
    WHEN '05' THEN '개근상'
    WHEN '06' THEN '노력상'
    WHEN '07' THEN '모범상'
    WHEN '08' THEN '표창장'
    WHEN '09' THEN '감사장'
  END
WHERE 상장코드 IN ('01', '02', '03', '04', '05', '06', '07', '08', '09');
