-- The tables only the cash book uses: its account groups and items, the
-- vendors with their transactions, and the work table of the ledger
-- inquiry by date. Codes are stored in upper case.

-- Groups "000" to "999" are the income and expense categories of the day
-- entry; every other code groups the articles of vendor transactions.
CREATE TABLE IF NOT EXISTS T_코드구분 (
  구분코드 VARCHAR(3) NOT NULL PRIMARY KEY,
  구분이름 VARCHAR(30)
);

CREATE TABLE IF NOT EXISTS T_코드상세 (
  구분코드 VARCHAR(3) NOT NULL,
  상세코드 VARCHAR(4) NOT NULL,
  상세이름 VARCHAR(30),
  PRIMARY KEY (구분코드, 상세코드)
);

CREATE TABLE IF NOT EXISTS T_거래처 (
  거래처코드 VARCHAR(4) NOT NULL PRIMARY KEY,
  거래처명 VARCHAR(30),
  사업자번호 VARCHAR(20),
  성명 VARCHAR(12),
  주소 VARCHAR(70),
  우편번호 VARCHAR(7),
  업태 VARCHAR(20),
  종목 VARCHAR(20),
  전화1 VARCHAR(15),
  전화2 VARCHAR(15)
);

-- All transactions of one day, vendor and direction hang on one vendor line
-- of the cash book (its 순번 is 금전출납순번); they are read and deleted
-- with that line.
CREATE TABLE IF NOT EXISTS T_거래 (
  일자 CHAR(10) NOT NULL,
  금전출납순번 INTEGER,
  수지 VARCHAR(1),
  순번 INTEGER NOT NULL,
  거래처코드 VARCHAR(4) NOT NULL,
  품목 VARCHAR(255),
  규격 VARCHAR(10),
  수량 INTEGER,
  단가 INTEGER,
  공급가액 INTEGER,
  세액 INTEGER,
  적요 VARCHAR(200),
  PRIMARY KEY (일자, 거래처코드, 순번)
);
CREATE INDEX IF NOT EXISTS IX_거래_일자_금전출납순번 ON T_거래 (일자, 금전출납순번);

-- Refilled by every ledger inquiry; no key.
CREATE TABLE IF NOT EXISTS T_금전출납Temp (
  일자 CHAR(10),
  구분 VARCHAR(1),
  순번 INTEGER,
  대항목 VARCHAR(50),
  소항목 VARCHAR(50),
  입금액 INTEGER,
  출금액 INTEGER,
  적요 VARCHAR(255),
  수련비순번 VARCHAR(14)
);
