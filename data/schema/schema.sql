-- Schema of dravolit.sdb. The program creates, alters or drops nothing but KEY_SEQUENCE, which its start
-- adds to a file made before that table (common/db/KeySequence): this file is run by the database builder
-- (tools/dbbuild) only. Declared types decide how the dataset layer converts a field:
-- INTEGER -> integer, FLOAT -> floating point, VARCHAR -> text. Flags are VARCHAR(1) holding 'T'/'F'.
-- Column orders matter where rows are copied without a column list (first-run copy, basic-chimney batch,
-- SELECT * between info and INFO_ALL).

------------------------------------------------------------------------------------------------------------
-- User tables
------------------------------------------------------------------------------------------------------------

CREATE TABLE vevok (
    azon          INTEGER PRIMARY KEY,
    nev           VARCHAR(100),
    fax           VARCHAR(50),
    telefon       VARCHAR(50),
    email         VARCHAR(100),
    iranyitoszam  VARCHAR(10),
    telepules     VARCHAR(100),
    utca          VARCHAR(100),
    megjegyzes    VARCHAR(255)
);

CREATE TABLE eladok (
    AZON          INTEGER PRIMARY KEY,
    NEV           VARCHAR(100),
    NEV2          VARCHAR(100),
    CIM           VARCHAR(150),
    TELEFONFAX    VARCHAR(100),
    EMAIL         VARCHAR(100),
    HONLAP        VARCHAR(100),
    ALAPERT       VARCHAR(1) DEFAULT 'F',
    AJANLAT_ERV   VARCHAR(100)
);

CREATE TABLE palettak (
    azon          INTEGER PRIMARY KEY,
    NEV           VARCHAR(100),
    AR            FLOAT,
    CSOMAGOLAS_AR FLOAT,
    PENZNEM       VARCHAR(3),
    TIZEDESJEGYEK INTEGER,
    ALAPERT       VARCHAR(1) DEFAULT 'F',
    SULY          FLOAT
);

CREATE TABLE ajanlatok (
    azon          INTEGER PRIMARY KEY,
    nev           VARCHAR(100),
    eladoazon     INTEGER,
    vevoazon      INTEGER,
    kelt          VARCHAR(30),
    ervenyes      VARCHAR(100),
    utemezes      VARCHAR(100),
    kuldi         VARCHAR(100),
    fizetes       VARCHAR(100),
    qwzatmero     INTEGER,
    iranyitoszam  VARCHAR(10),
    telepules     VARCHAR(100),
    utca          VARCHAR(100),
    megjegyzesek  VARCHAR(1000),
    penznem       VARCHAR(3),
    tizedesjegyek INTEGER,
    VALUTAERTEK   FLOAT
);

-- 44 columns in this order: the basic-chimney batch inserts V_ALAPKEMENYEK rows without a column list.
-- The editor never writes FUVARTIPUS, FUVARFORDULOK, FUSTCSO1, FUSTCSO2 and KONZOLLAP: they stay NULL.
-- The cleaner-door types and the moulder ring carry defaults for rows that the user-data import writes.
CREATE TABLE ajanlatkemenyei (
    AZON               INTEGER PRIMARY KEY,
    NEV                VARCHAR(100),
    AJANLATAZON        INTEGER,
    MAGASSAG           FLOAT,
    ENGEDMENY          FLOAT,
    MENNYISEG          INTEGER,
    EGYSEGAR           FLOAT,
    NETTOERTEK         FLOAT,
    HATASOS            FLOAT,
    TELJESITMENY       VARCHAR(20),
    HATASOS2           FLOAT,
    TELJESITMENY2      VARCHAR(20),
    TENGERSZINT        VARCHAR(20),
    PALETTAAZON        INTEGER,
    PALETTAMENNYISEG   INTEGER,
    PALETTAEGYSEGAR    FLOAT,
    FUVARTIPUS         INTEGER,
    CSOMAGOLAS_AR      FLOAT,
    FUVARFORDULOK      INTEGER,
    KEMENYAZON         INTEGER,
    TISZTITOAJTO1      VARCHAR(1),
    TISZTITOAJTO2      VARCHAR(1),
    FUSTCSO1           INTEGER,
    FUSTCSO190         INTEGER,
    FUSTCSO145         INTEGER,
    FUSTCSO1CSK        INTEGER,
    BEKOTESEK1         INTEGER,
    NVQBEKOTESEK1      INTEGER,
    FUSTCSO2           INTEGER,
    FUSTCSO290         INTEGER,
    FUSTCSO245         INTEGER,
    FUSTCSO2CSK        INTEGER,
    BEKOTESEK2         INTEGER,
    NVQBEKOTESEK2      INTEGER,
    FUSTCSOGUMI1       VARCHAR(200),
    FUSTCSOGUMI2       VARCHAR(200),
    BETONFEDLAP        INTEGER,
    KONZOLLAP          VARCHAR(1),
    ESOVEDO1           VARCHAR(10),
    ESOVEDO2           VARCHAR(10),
    MEREVITOSZETT      VARCHAR(1),
    TISZTITOAJTOTIPUS1 VARCHAR(1) DEFAULT 'G',
    TISZTITOAJTOTIPUS2 VARCHAR(1) DEFAULT 'G',
    ZSALUZOGYURU       VARCHAR(1) DEFAULT 'F'
);
-- The navigation tree and the offer's chimney grid read the chimneys of one offer at a time.
CREATE INDEX ajanlatkemenyei_ajanlat ON ajanlatkemenyei (ajanlatazon);

CREATE TABLE kemenyalkatreszei (
    azon               INTEGER PRIMARY KEY,
    kod                VARCHAR(10),
    ajanlatazon        INTEGER,
    ajanlatkemenyeazon INTEGER,
    alkatreszazon      INTEGER,
    mennyiseg          INTEGER,
    egysegar           FLOAT,
    nettoertek         FLOAT,
    kurto              INTEGER,
    modositva          VARCHAR(1)
);
CREATE INDEX kemenyalkatreszei_kemeny ON kemenyalkatreszei (ajanlatkemenyeazon);

CREATE TABLE engedmenyek (
    azon      INTEGER PRIMARY KEY,
    KEMENYKOD VARCHAR(10),
    NEV       VARCHAR(100),
    SZAZALEK  FLOAT
);

-- The highest key the program has issued in each user table (NAME: the table's name in lower case): a new
-- record's key lies above it and above every key present, so a deleted record's key is never given again.
-- The program's start creates it with the same text where an older file lacks it.
CREATE TABLE KEY_SEQUENCE (NAME VARCHAR(40) PRIMARY KEY, SEQ INTEGER);

------------------------------------------------------------------------------------------------------------
-- Catalogue
------------------------------------------------------------------------------------------------------------

CREATE TABLE kemenytipusok (
    KOD          VARCHAR(10) PRIMARY KEY,
    NEV          VARCHAR(50),
    BEKOTES      VARCHAR(1),
    LASBEKOTES   VARCHAR(1),
    FUSTCSO      VARCHAR(1),
    FUSTCSO45    VARCHAR(1),
    FUSTCSOCSK   VARCHAR(1),
    FUSTCSOGUMI  VARCHAR(1),
    DISP_SORREND INTEGER
);

-- ERVENYES 'F' withdraws a chimney from sale (the views hide it); ALAPKEMENY 'T' puts it on the price list.
CREATE TABLE kemenyek (
    AZON            INTEGER PRIMARY KEY,
    KEMENYTIPUSKOD1 VARCHAR(10),
    MERET1          VARCHAR(10),
    KEMENYTIPUSKOD2 VARCHAR(10),
    MERET2          VARCHAR(10),
    SZELLOZO        VARCHAR(1),
    ERVENYES        VARCHAR(1),
    ALAPKEMENY      VARCHAR(1)
);

-- EGYUTT 'T': this count may stand together with a non-zero count of another connection type of the flue.
CREATE TABLE bekotesek (
    KEMENYTIPUSKOD  VARCHAR(10),
    MERET           VARCHAR(10),
    BEKOTESTIPUS    VARCHAR(10),
    SZAM            INTEGER,
    ALAPERTELMEZETT VARCHAR(1),
    EGYUTT          VARCHAR(1)
);

CREATE TABLE alkatresztipusok (
    KOD          VARCHAR(10) PRIMARY KEY,
    LNEV         VARCHAR(100),
    SORREND      INTEGER,
    MERETKOD     INTEGER,
    CSAKEGYSZER  VARCHAR(1),
    ARAKELL      VARCHAR(1),
    LISTASORREND INTEGER
);

CREATE TABLE alkatreszek (
    azon              INTEGER PRIMARY KEY,
    NEV               VARCHAR(150),
    ALKATRESZTIPUSKOD VARCHAR(10),
    MERETKOD          VARCHAR(20),
    EGYSEGAR          FLOAT,
    CIKKSZAM          VARCHAR(20),
    DIMENZIOK         VARCHAR(50),
    BOVITETTKOD       VARCHAR(40),
    EGYSEGARHUF       FLOAT,
    UJEGYSAR          FLOAT,
    SULY              FLOAT,
    GENERALAS_MODJA   VARCHAR(1)
);
CREATE INDEX alkatreszek_tipus_meret ON alkatreszek (ALKATRESZTIPUSKOD, MERETKOD);

-- Which size code a part type takes on a chimney type: MERETEK is the flue size for parts of one flue,
-- and size1[/size2][S] for parts of the whole chimney (KEMENYTIPUSKOD is then type1[/type2]).
-- The calculator reads the same rows (data/README.md).
CREATE TABLE alkatreszkulcsok (
    MERETKOD          VARCHAR(20),
    MERETEK           VARCHAR(20),
    KEMENYTIPUSKOD    VARCHAR(21),
    ALKATRESZTIPUSKOD VARCHAR(10)
);

CREATE TABLE ragasztok (
    MERET      VARCHAR(10),
    MENNYISEG  FLOAT,
    NORMATIPUS VARCHAR(1)
);

CREATE TABLE duxboszellozoracsok (
    MERET VARCHAR(10),
    DARAB INTEGER
);

CREATE TABLE esovedok (
    ESOVEDO        VARCHAR(10),
    KEMENYTIPUSKOD VARCHAR(10),
    MERET          VARCHAR(10)
);

CREATE TABLE RAKLAPNORMA (
    KURTOK_SZAMA INTEGER,
    KURTOKOD     VARCHAR(100),
    MERET_TOL    INTEGER,
    MERET_IG     INTEGER,
    MAGASSAG_TOL FLOAT,
    MAGASSAG_IG  FLOAT,
    SZELLOZO     VARCHAR(1),
    RAKLAP_DB    INTEGER
);

------------------------------------------------------------------------------------------------------------
-- Settings row and country tables
------------------------------------------------------------------------------------------------------------

CREATE TABLE info (
    PROGRAMINFO         VARCHAR(20),
    ADATBAZISVERZIO     INTEGER,
    ORSZAGKOD           VARCHAR(2),
    AFA                 FLOAT,
    TBGRESZLETEZES      VARCHAR(1),
    FELSO_MARGO         FLOAT,
    BAL_MARGO           FLOAT,
    JOBB_MARGO          FLOAT,
    ALSO_MARGO          FLOAT,
    PENZNEM             VARCHAR(3),
    TIZEDESJEGYEK       INTEGER,
    VALUTAERTEK         FLOAT,
    HASZON              FLOAT,
    DAILY_CURRENCY_RATE VARCHAR(1),
    CURRENCY_RATE_FROM  VARCHAR(30),
    BASE_CURRENCY       VARCHAR(10),
    UTOLSOARFRISSITES   VARCHAR(30),
    JSZKOD              VARCHAR(20),
    INITIALWARNING      VARCHAR(1),
    MAINAP              INTEGER
);

-- Same columns in the same order as info: "insert into info select * from info_all ..." relies on it.
CREATE TABLE INFO_ALL (
    PROGRAMINFO         VARCHAR(20),
    ADATBAZISVERZIO     INTEGER,
    ORSZAGKOD           VARCHAR(2),
    AFA                 FLOAT,
    TBGRESZLETEZES      VARCHAR(1),
    FELSO_MARGO         FLOAT,
    BAL_MARGO           FLOAT,
    JOBB_MARGO          FLOAT,
    ALSO_MARGO          FLOAT,
    PENZNEM             VARCHAR(3),
    TIZEDESJEGYEK       INTEGER,
    VALUTAERTEK         FLOAT,
    HASZON              FLOAT,
    DAILY_CURRENCY_RATE VARCHAR(1),
    CURRENCY_RATE_FROM  VARCHAR(30),
    BASE_CURRENCY       VARCHAR(10),
    UTOLSOARFRISSITES   VARCHAR(30),
    JSZKOD              VARCHAR(20),
    INITIALWARNING      VARCHAR(1),
    MAINAP              INTEGER
);

CREATE TABLE ELADOK_ALL (
    AZON        INTEGER,
    NEV         VARCHAR(100),
    NEV2        VARCHAR(100),
    CIM         VARCHAR(150),
    TELEFONFAX  VARCHAR(100),
    EMAIL       VARCHAR(100),
    HONLAP      VARCHAR(100),
    ALAPERT     VARCHAR(1),
    AJANLAT_ERV VARCHAR(100),
    ORSZAGKOD   VARCHAR(2),
    PRIMARY KEY (ORSZAGKOD, AZON)
);

CREATE TABLE PALETTAK_ALL (
    AZON          INTEGER,
    NEV           VARCHAR(100),
    AR            FLOAT,
    CSOMAGOLAS_AR FLOAT,
    PENZNEM       VARCHAR(3),
    TIZEDESJEGYEK INTEGER,
    ALAPERT       VARCHAR(1),
    SULY          FLOAT,
    ORSZAGKOD     VARCHAR(2),
    PRIMARY KEY (ORSZAGKOD, AZON)
);

CREATE TABLE KEMENYTIPUSOK_ALL (
    KOD          VARCHAR(10),
    NEV          VARCHAR(50),
    BEKOTES      VARCHAR(1),
    LASBEKOTES   VARCHAR(1),
    FUSTCSO      VARCHAR(1),
    FUSTCSO45    VARCHAR(1),
    FUSTCSOCSK   VARCHAR(1),
    FUSTCSOGUMI  VARCHAR(1),
    DISP_SORREND INTEGER,
    ORSZAGKOD    VARCHAR(2),
    PRIMARY KEY (ORSZAGKOD, KOD)
);

-- No country column: the first-run copy takes the rows whose types the country's chimney types hold.
CREATE TABLE KEMENYEK_ALL (
    AZON            INTEGER PRIMARY KEY,
    KEMENYTIPUSKOD1 VARCHAR(10),
    MERET1          VARCHAR(10),
    KEMENYTIPUSKOD2 VARCHAR(10),
    MERET2          VARCHAR(10),
    SZELLOZO        VARCHAR(1),
    ERVENYES        VARCHAR(1),
    ALAPKEMENY      VARCHAR(1)
);

-- The parts of every country; v_alkatreszek_all hands the first-run copy those of the installed country.
CREATE TABLE ALKATRESZEK_ALL (
    AZON              INTEGER,
    NEV               VARCHAR(150),
    ALKATRESZTIPUSKOD VARCHAR(10),
    MERETKOD          VARCHAR(20),
    EGYSEGAR          FLOAT,
    CIKKSZAM          VARCHAR(20),
    DIMENZIOK         VARCHAR(50),
    BOVITETTKOD       VARCHAR(40),
    EGYSEGARHUF       FLOAT,
    UJEGYSAR          FLOAT,
    SULY              FLOAT,
    GENERALAS_MODJA   VARCHAR(1),
    ORSZAGKOD         VARCHAR(2),
    PRIMARY KEY (ORSZAGKOD, AZON)
);

------------------------------------------------------------------------------------------------------------
-- Views
------------------------------------------------------------------------------------------------------------

-- One chimney on sale. Second type, second size and ventilation are '' (never NULL): the program finds
-- single-flue chimneys by equality with ''.
CREATE VIEW v_kemenyek AS
SELECT k.AZON AS azon,
       k.KEMENYTIPUSKOD1 AS kemenytipuskod1,
       k.MERET1 AS meret1,
       COALESCE(k.KEMENYTIPUSKOD2, '') AS kemenytipuskod2,
       COALESCE(k.MERET2, '') AS meret2,
       CASE WHEN UPPER(COALESCE(k.SZELLOZO, '')) = 'S' THEN 'S' ELSE '' END AS szellozo,
       t1.DISP_SORREND AS disp_sorrend1,
       t2.DISP_SORREND AS disp_sorrend2
FROM kemenyek k
LEFT JOIN kemenytipusok t1 ON t1.KOD = k.KEMENYTIPUSKOD1
LEFT JOIN kemenytipusok t2 ON t2.KOD = k.KEMENYTIPUSKOD2
WHERE COALESCE(k.ERVENYES, 'T') NOT IN ('F', 'f');

-- One printable part line of a chimney: generated and hand-edited rows of one part summed, the
-- hand-edited share in kezi_mennyiseg. Lines whose quantities cancel out are not printed.
CREATE VIEW v_kemenyalkatreszei AS
SELECT k.ajanlatkemenyeazon AS ajanlatkemenyeazon,
       k.alkatreszazon AS alkatreszazon,
       COALESCE(a.ALKATRESZTIPUSKOD, k.kod) AS ALKATRESZTIPUSKOD,
       SUM(k.mennyiseg) AS mennyiseg,
       SUM(CASE WHEN k.modositva = 'T' THEN k.mennyiseg ELSE 0 END) AS kezi_mennyiseg,
       MAX(k.egysegar) AS egysegar,
       SUM(k.nettoertek) AS nettoertek
FROM kemenyalkatreszei k
LEFT JOIN alkatreszek a ON a.azon = k.alkatreszazon
GROUP BY k.ajanlatkemenyeazon, k.alkatreszazon, COALESCE(a.ALKATRESZTIPUSKOD, k.kod)
HAVING SUM(k.mennyiseg) <> 0;

-- Allowed pairs of connection counts of two connection types on one flue: a zero count goes with
-- anything; two non-zero counts go together when both rows say EGYUTT.
CREATE VIEW V_BEKOTESEK_EGYUTT AS
SELECT b1.KEMENYTIPUSKOD AS kemenytipuskod1,
       b1.MERET AS meret1,
       b1.BEKOTESTIPUS AS bekotestipus1,
       b1.SZAM AS szam1,
       b2.BEKOTESTIPUS AS bekotestipus2,
       b2.SZAM AS szam2
FROM bekotesek b1
JOIN bekotesek b2 ON b2.KEMENYTIPUSKOD = b1.KEMENYTIPUSKOD AND b2.MERET = b1.MERET
                 AND b2.BEKOTESTIPUS <> b1.BEKOTESTIPUS
WHERE b1.SZAM = 0 OR b2.SZAM = 0
   OR (COALESCE(b1.EGYUTT, 'F') NOT IN ('F', 'f') AND COALESCE(b2.EGYUTT, 'F') NOT IN ('F', 'f'));

-- The basic chimneys of the price list as ajanlatkemenyei rows without MAGASSAG (the batch adds the
-- height). AZON is NULL so that every inserted row gets a new key; connection counts are the defaults.
CREATE VIEW V_ALAPKEMENYEK AS
SELECT NULL AS AZON,
       k.kemenytipuskod1 || k.meret1 ||
           CASE WHEN k.kemenytipuskod2 <> k.kemenytipuskod1 THEN k.kemenytipuskod2 ELSE '' END ||
           k.meret2 || k.szellozo AS NEV,
       0 AS AJANLATAZON,
       0 AS ENGEDMENY,
       1 AS MENNYISEG,
       0 AS EGYSEGAR,
       0 AS NETTOERTEK,
       0 AS HATASOS,
       '0' AS TELJESITMENY,
       0 AS HATASOS2,
       '0' AS TELJESITMENY2,
       '0' AS TENGERSZINT,
       COALESCE((SELECT p.azon FROM palettak p WHERE p.ALAPERT = 'T' ORDER BY p.azon LIMIT 1),
                (SELECT MIN(p.azon) FROM palettak p), 0) AS PALETTAAZON,
       1 AS PALETTAMENNYISEG,
       COALESCE((SELECT p.AR FROM palettak p WHERE p.ALAPERT = 'T' ORDER BY p.azon LIMIT 1), 0) AS PALETTAEGYSEGAR,
       0 AS FUVARTIPUS,
       COALESCE((SELECT p.CSOMAGOLAS_AR FROM palettak p WHERE p.ALAPERT = 'T' ORDER BY p.azon LIMIT 1), 0)
           AS CSOMAGOLAS_AR,
       0 AS FUVARFORDULOK,
       k.azon AS KEMENYAZON,
       'F' AS TISZTITOAJTO1,
       'F' AS TISZTITOAJTO2,
       0 AS FUSTCSO1,
       (SELECT COALESCE(MAX(b.SZAM), 0) FROM bekotesek b WHERE b.KEMENYTIPUSKOD = k.kemenytipuskod1
           AND b.MERET = k.meret1 AND b.BEKOTESTIPUS = 'CS90' AND b.ALAPERTELMEZETT = 'T') AS FUSTCSO190,
       0 AS FUSTCSO145,
       0 AS FUSTCSO1CSK,
       (SELECT COALESCE(MAX(b.SZAM), 0) FROM bekotesek b WHERE b.KEMENYTIPUSKOD = k.kemenytipuskod1
           AND b.MERET = k.meret1 AND b.BEKOTESTIPUS = 'BEK' AND b.ALAPERTELMEZETT = 'T') AS BEKOTESEK1,
       0 AS NVQBEKOTESEK1,
       0 AS FUSTCSO2,
       (SELECT COALESCE(MAX(b.SZAM), 0) FROM bekotesek b WHERE b.KEMENYTIPUSKOD = k.kemenytipuskod2
           AND b.MERET = k.meret2 AND b.BEKOTESTIPUS = 'CS90' AND b.ALAPERTELMEZETT = 'T') AS FUSTCSO290,
       0 AS FUSTCSO245,
       0 AS FUSTCSO2CSK,
       (SELECT COALESCE(MAX(b.SZAM), 0) FROM bekotesek b WHERE b.KEMENYTIPUSKOD = k.kemenytipuskod2
           AND b.MERET = k.meret2 AND b.BEKOTESTIPUS = 'BEK' AND b.ALAPERTELMEZETT = 'T') AS BEKOTESEK2,
       0 AS NVQBEKOTESEK2,
       'EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0' AS FUSTCSOGUMI1,
       CASE WHEN k.kemenytipuskod2 = '' THEN ''
            ELSE 'EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0' END AS FUSTCSOGUMI2,
       1 AS BETONFEDLAP,
       'F' AS KONZOLLAP,
       ' ' AS ESOVEDO1,
       ' ' AS ESOVEDO2,
       'F' AS MEREVITOSZETT,
       CASE WHEN k.kemenytipuskod1 = 'NVQF1' THEN 'T' ELSE 'G' END AS TISZTITOAJTOTIPUS1,
       CASE WHEN k.kemenytipuskod2 = 'NVQF1' THEN 'T' ELSE 'G' END AS TISZTITOAJTOTIPUS2,
       'F' AS ZSALUZOGYURU
FROM v_kemenyek k
JOIN kemenyek r ON r.AZON = k.azon
WHERE COALESCE(r.ALAPKEMENY, 'F') NOT IN ('F', 'f');

-- The parts of the country the settings row was installed for.
CREATE VIEW v_alkatreszek_all AS
SELECT AZON, NEV, ALKATRESZTIPUSKOD, MERETKOD, EGYSEGAR, CIKKSZAM, DIMENZIOK, BOVITETTKOD, EGYSEGARHUF,
       UJEGYSAR, SULY, GENERALAS_MODJA
FROM ALKATRESZEK_ALL
WHERE ORSZAGKOD = (SELECT ORSZAGKOD FROM info LIMIT 1);
