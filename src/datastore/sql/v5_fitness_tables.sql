-- Children's fitness tests: the measurements, the names of the twelve
-- items, the national norm values by age and sex, the grade interval of each
-- item and the grade table with its evaluation texts.
-- Column Ann of the measurement, norm and interval tables holds the item
-- whose code in T_체력측정항목 is "Ann"; A01 is height (cm), A02 weight (kg).
-- Sex in the norm and grade tables is "1" for a boy and "0" otherwise.

-- One test of one trainee on one day. A value not measured is NULL, and the
-- obesity index is NULL where height and weight give no standard weight.
CREATE TABLE IF NOT EXISTS T_체력측정 (
  회원번호 VARCHAR(9) NOT NULL,
  측정일자 CHAR(10) NOT NULL,
  A01 REAL,
  A02 REAL,
  A03 REAL,
  A04 REAL,
  A05 REAL,
  A06 REAL,
  A07 REAL,
  A08 REAL,
  A09 REAL,
  A10 REAL,
  A11 REAL,
  A12 REAL,
  비만도 REAL,
  PRIMARY KEY (회원번호, 측정일자)
);
CREATE INDEX IF NOT EXISTS IX_체력측정_측정일자 ON T_체력측정 (측정일자);

CREATE TABLE IF NOT EXISTS T_체력측정항목 (
  측정항목코드 VARCHAR(3) NOT NULL PRIMARY KEY,
  측정항목명 VARCHAR(30)
);

-- Norm values by Korean age; A13 is the obesity index of the norm's height
-- and weight, worked out when the norms are confirmed.
CREATE TABLE IF NOT EXISTS T_문체부 (
  연령 INTEGER NOT NULL,
  구분 VARCHAR(1) NOT NULL,
  A01 REAL,
  A02 REAL,
  A03 REAL,
  A04 REAL,
  A05 REAL,
  A06 REAL,
  A07 REAL,
  A08 REAL,
  A09 REAL,
  A10 REAL,
  A11 REAL,
  A12 REAL,
  A13 REAL,
  PRIMARY KEY (연령, 구분)
);

-- The distance between two neighbouring grade thresholds of each item, in
-- one row. A negative distance marks an item where less is better.
CREATE TABLE IF NOT EXISTS T_비교기준값 (
  A01 REAL,
  A02 REAL,
  A03 REAL,
  A04 REAL,
  A05 REAL,
  A06 REAL,
  A07 REAL,
  A08 REAL,
  A09 REAL,
  A10 REAL,
  A11 REAL,
  A12 REAL
);

-- Ten thresholds (grade 1 best) and two evaluation lines per grade. The
-- thresholds are written from the norms, the texts by the master.
CREATE TABLE IF NOT EXISTS T_체력등급표 (
  연령 INTEGER NOT NULL,
  체력측정항목코드 VARCHAR(3) NOT NULL,
  구분 VARCHAR(1) NOT NULL,
  "1등급" REAL,
  "2등급" REAL,
  "3등급" REAL,
  "4등급" REAL,
  "5등급" REAL,
  "6등급" REAL,
  "7등급" REAL,
  "8등급" REAL,
  "9등급" REAL,
  "10등급" REAL,
  "1등급평가내용" VARCHAR(255),
  "11등급평가내용" VARCHAR(255),
  "2등급평가내용" VARCHAR(255),
  "22등급평가내용" VARCHAR(255),
  "3등급평가내용" VARCHAR(255),
  "33등급평가내용" VARCHAR(255),
  "4등급평가내용" VARCHAR(255),
  "44등급평가내용" VARCHAR(255),
  "5등급평가내용" VARCHAR(255),
  "55등급평가내용" VARCHAR(255),
  "6등급평가내용" VARCHAR(255),
  "66등급평가내용" VARCHAR(255),
  "7등급평가내용" VARCHAR(255),
  "77등급평가내용" VARCHAR(255),
  "8등급평가내용" VARCHAR(255),
  "88등급평가내용" VARCHAR(255),
  "9등급평가내용" VARCHAR(255),
  "99등급평가내용" VARCHAR(255),
  "10등급평가내용" VARCHAR(255),
  "1010등급평가내용" VARCHAR(255),
  PRIMARY KEY (연령, 체력측정항목코드, 구분)
);
