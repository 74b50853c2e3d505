-- The twelve items of the children's fitness test as delivered; the master
-- renames them on the settings screen. The norm and grade tables start
-- empty: their figures come from the published national fitness survey.

INSERT OR IGNORE INTO T_체력측정항목 (측정항목코드, 측정항목명) VALUES
  ('A01', '신장'),
  ('A02', '체중'),
  ('A03', '윗몸일으키기'),
  ('A04', '팔굽혀펴기'),
  ('A05', '제자리멀리뛰기'),
  ('A06', '앉아윗몸앞으로굽히기'),
  ('A07', '50m달리기'),
  ('A08', '1000m오래달리기'),
  ('A09', '왕복오래달리기'),
  ('A10', '악력'),
  ('A11', '줄넘기'),
  ('A12', '서전트점프');
