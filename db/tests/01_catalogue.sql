/* Catalogue readers: the terminal, gland and bridge statements and the reference rows
   every catalogue must hold. */

SET TERM ^ ;

/* terminal catalogue: withdrawn rows (C_ACTIVE 0) are not offered, NULL-active rows are */
EXECUTE BLOCK AS
DECLARE nAll INTEGER;
DECLARE nOld INTEGER;
DECLARE nNull INTEGER;
DECLARE sDin VARCHAR(10);
BEGIN
  SELECT COUNT(*), SUM(IIF(VC_NAME_ENG CONTAINING '(old)', 1, 0)), SUM(IIF(C_ACTIVE IS NULL, 1, 0))
  FROM (
@STATEMENT(refTerminals)@
  ) INTO :nAll, :nOld, :nNull;
  IF (nOld <> 0) THEN EXCEPTION E_CHECK 'T lists a withdrawn terminal';
  IF (nNull = 0 OR nAll <> (SELECT COUNT(*) FROM ITEMS_TERMINALS WHERE C_ACTIVE IS DISTINCT FROM 0)) THEN
    EXCEPTION E_CHECK 'T does not list every terminal with C_ACTIVE NULL or 1';
  SELECT DIN_TYPE FROM (
@STATEMENT(refTerminals)@
  ) WHERE N_TERMINAL_ID = 10 INTO :sDin;
  IF (sDin IS DISTINCT FROM 'TH 35x7.5') THEN EXCEPTION E_CHECK 'T: DIN_TYPE of a TH 35 terminal is ' || COALESCE(sDin, 'NULL');
END^

/* both makers have terminals on all four rail types; earth terminals and rail items exist */
EXECUTE BLOCK AS
BEGIN
  IF ((SELECT COUNT(DISTINCT N_MANUFACTURER_ID || '-' || N_DIN_TYPE_ID) FROM ITEMS_TERMINALS
       WHERE N_TERMINAL_TYPE_ID IN (1, 2)) < 8) THEN
    EXCEPTION E_CHECK 'terminals missing for a maker and rail type';
  IF ((SELECT COUNT(DISTINCT N_TERMINAL_TYPE_ID) FROM ITEMS_TERMINALS
       WHERE N_TERMINAL_TYPE_ID IN (1000, 2000, 3000, 4000)) <> 4) THEN
    EXCEPTION E_CHECK 'earth terminals or rail items missing';
  IF (EXISTS (SELECT 1 FROM ITEMS_TERMINALS C WHERE C.N_PARENT_ID IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM ITEMS_TERMINALS P WHERE P.N_TERMINAL_ID = C.N_PARENT_ID))) THEN
    EXCEPTION E_CHECK 'terminal tree has a dangling parent';
END^

/* gland catalogue: withdrawn glands hidden, colour looked up in V_COLOR, ordered by thread */
EXECUTE BLOCK AS
DECLARE nRows INTEGER = 0;
DECLARE nOld INTEGER;
DECLARE sColor VARCHAR(30);
DECLARE sType VARCHAR(100);
DECLARE nPrev DOUBLE PRECISION = -1;
DECLARE nThread DOUBLE PRECISION;
DECLARE nId INTEGER;
DECLARE bBlack SMALLINT = 0;
DECLARE bGland SMALLINT = 0;
BEGIN
  /* the statement's own order, as the gland grid shows it */
  FOR SELECT N_ID, VC_COLOR, VC_TYPE_NAME FROM (
@STATEMENT(refGlands)@
  ) INTO :nId, :sColor, :sType
  DO
  BEGIN
    nRows = nRows + 1;
    SELECT N_THREAD_DIAMETER FROM VVODI WHERE N_ID = :nId INTO :nThread;
    IF (nThread IS NOT NULL) THEN
    BEGIN
      IF (nThread < nPrev) THEN EXCEPTION E_CHECK 'G is not ordered by thread (gland ' || nId || ')';
      nPrev = nThread;
    END
    IF (nId = 400070) THEN
    BEGIN
      bBlack = 1;
      IF (sColor IS DISTINCT FROM 'RAL 9005') THEN EXCEPTION E_CHECK 'G: colour of a black gland is ' || COALESCE(sColor, 'NULL');
    END
    IF (nId = 400011) THEN
    BEGIN
      bGland = 1;
      IF (sType IS DISTINCT FROM 'Cable gland') THEN EXCEPTION E_CHECK 'G: type name wrong';
    END
  END
  IF (nRows = 0 OR bBlack = 0 OR bGland = 0) THEN EXCEPTION E_CHECK 'G: glands 400070 and 400011 not listed (' || nRows || ' rows)';
  SELECT COUNT(*) FROM (
@STATEMENT(refGlands)@
  ) WHERE VC_NAME CONTAINING '(old)' INTO :nOld;
  IF (nOld <> 0) THEN EXCEPTION E_CHECK 'G lists a withdrawn gland';
  IF (NOT EXISTS (SELECT 1 FROM VVODI WHERE N_TYPE = 53)) THEN EXCEPTION E_CHECK 'no earth bolt';
  IF (NOT EXISTS (SELECT 1 FROM VVODI WHERE N_TYPE > 0 AND N_LOCKNUT_ID IS NULL)) THEN
    EXCEPTION E_CHECK 'no gland without locknut';
END^

/* bridges that fit a terminal; none for an earth terminal */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE N_TERMINAL_ID INTEGER = 10;
BEGIN
  SELECT COUNT(*) FROM (
@STATEMENT(bridgesForTerminal)@
  ) INTO :n;
  IF (n <> 4) THEN EXCEPTION E_CHECK 'B: expected 4 bridges for terminal 10, got ' || n;
  N_TERMINAL_ID = 30;
  SELECT COUNT(*) FROM (
@STATEMENT(bridgesForTerminal)@
  ) INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'bridges offered for an earth terminal';
END^

/* busbar references: the bars, never their spare parts */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE nChildren INTEGER;
DECLARE nModular INTEGER;
BEGIN
  SELECT COUNT(*), SUM(IIF(N_PARENT_ID IS NULL, 0, 1)), SUM(IIF(N_TERMINAL_COUNT = 0, 1, 0)) FROM (
@STATEMENT(busbarsTopLevel)@
  ) INTO :n, :nChildren, :nModular;
  IF (n = 0 OR n <> (SELECT COUNT(*) FROM BUSES WHERE N_PARENT_ID IS NULL)) THEN
    EXCEPTION E_CHECK 'busbars: not every bar listed (' || n || ')';
  IF (nChildren <> 0) THEN EXCEPTION E_CHECK 'busbars: spare parts listed as bars';
  IF (nModular = 0) THEN EXCEPTION E_CHECK 'busbars: no modular bar';
  IF (NOT EXISTS (SELECT 1 FROM BUSES WHERE N_PARENT_ID IS NOT NULL)) THEN
    EXCEPTION E_CHECK 'busbars: no spare parts in the catalogue';
END^

/* reference rows the program relies on */
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM DIN_TYPES T JOIN DIN_RAILS R ON R.N_ID = T.N_DEFAULT_DIN_RAIL_ID
  WHERE R.N_DIN_RAIL_TYPE_ID = T.N_TYPE_ID
    AND ((T.N_TYPE_ID = 1 AND R.N_ID = 10) OR (T.N_TYPE_ID = 2 AND R.N_ID = 4)
      OR (T.N_TYPE_ID = 3 AND R.N_ID = 1) OR (T.N_TYPE_ID = 4 AND R.N_ID = 18))
  INTO :n;
  IF (n <> 4) THEN EXCEPTION E_CHECK 'default DIN rails 10, 4, 1, 18 missing or of the wrong type';
  SELECT COUNT(*) FROM GLOBAL_REF WHERE N_ID IN (100, 101, 400, 401, 7001, 9001, 9011, 9021, 9031) INTO :n;
  IF (n <> 9) THEN EXCEPTION E_CHECK 'mounting texts missing';
  IF ((SELECT COUNT(*) FROM GLOBAL_REF WHERE N_TYPE_ID = 1) = 0 OR (SELECT COUNT(*) FROM GLOBAL_REF WHERE N_TYPE_ID = 40) = 0) THEN
    EXCEPTION E_CHECK 'no terminal or gland mounting rows';
  IF (NOT EXISTS (SELECT 1 FROM OWNERS WHERE N_OWNER_ID = 10000) OR NOT EXISTS (SELECT 1 FROM OWNERS WHERE N_OWNER_ID = 1)) THEN
    EXCEPTION E_CHECK 'owners 1 and 10000 missing';
  IF ((SELECT COUNT(*) FROM GLOBAL_ITEM_TYPES WHERE N_TYPE IN (25, 26, 27) AND N_SORT = 1) <> 3
      OR EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES WHERE N_SORT = 1 AND N_TYPE NOT IN (25, 26, 27))) THEN
    EXCEPTION E_CHECK 'sort group 1 must hold exactly the enclosure types';
  SELECT COUNT(*) FROM GLOBAL_ITEM_TYPES WHERE N_TYPE IN (1, 5, 10, 25, 26, 27, 41, 42, 43, 47, 51, 52, 53, 54,
      55, 56, 57, 58, 59, 60, 61, 62, 600, 601, 602, 603, 604, 605, 606, 607, 610, 611, 612, 613, 700, 801, 802,
      900, 901, 902, 903) INTO :n;
  IF (n <> 41) THEN EXCEPTION E_CHECK 'item types missing: ' || n;
  IF (EXISTS (SELECT DISTINCT V.N_TYPE FROM VVODI V WHERE V.N_TYPE > 0
              AND NOT EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES T WHERE T.N_TYPE = V.N_TYPE AND T.B_IS_GLAND = 1))
   OR EXISTS (SELECT 1 FROM C_COMPONENTS C WHERE C.N_HAS_CHILD = 0
              AND NOT EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES T WHERE T.N_TYPE = C.N_TYPE))) THEN
    EXCEPTION E_CHECK 'a gland or control element type is not in GLOBAL_ITEM_TYPES';
  IF ((SELECT COUNT(*) FROM C_COMPONENTS WHERE N_HAS_CHILD = 1) < 3
      OR EXISTS (SELECT 1 FROM C_COMPONENTS WHERE N_HAS_CHILD = 0 AND N_TYPE NOT BETWEEN 100 AND 400)) THEN
    EXCEPTION E_CHECK 'control element families or types wrong';
  SELECT COUNT(*) FROM (SELECT DISTINCT MATERIAL FROM V_KOROBKI) INTO :n;
  IF (n <> 5) THEN EXCEPTION E_CHECK 'enclosures missing for a material';
  IF (NOT EXISTS (SELECT 1 FROM KOROBKI WHERE A_D_WIDTH > 0 AND A_D_LEFT > 0)) THEN
    EXCEPTION E_CHECK 'no side with an excluded strip';
END^

/* every field the drawing fills has a row in DRW_BLOCK_FIELDS */
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME IN ('STAMP_A4_H', 'STAMP_A4_H_WD', 'Schema_block')
    AND VC_FIELD IN ('PROJECT_NAME', 'DRAWING_NAME_1', 'DRAWING_NAME_2', 'TYPE_TEXT_1', 'TYPE_TEXT_2',
      'COMPANY_NAME_1', 'COMPANY_NAME_2', 'SHEET', 'SHEETS', 'DESIGNED_NAME_1', 'DESIGNED_NAME_2',
      'INSPECTOR_NAME_1', 'INSPECTOR_NAME_2', 'APPROVED_NAME_1', 'APPROVED_NAME_2', 'DESIGNED_DATE',
      'INSPECTOR_DATE', 'APPROVED_DATE', 'SIDE') INTO :n;
  IF (n <> 57) THEN EXCEPTION E_CHECK 'title block fields missing: ' || n;
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'Specification_block' AND VC_FIELD STARTING WITH 'LINE_21_' INTO :n;
  IF (n <> 8) THEN EXCEPTION E_CHECK 'specification line 21 incomplete';
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'Specification_block' AND VC_FIELD STARTING WITH 'LINE_' INTO :n;
  IF (n <> 21 * 8) THEN EXCEPTION E_CHECK 'specification lines incomplete';
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME IN ('LABEL_ATEX01', 'LABEL_TRTS01') INTO :n;
  IF (n <> 26) THEN EXCEPTION E_CHECK 'type plate label fields missing';
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'LABEL_REG_INFO' INTO :n;
  IF (n <> 8) THEN EXCEPTION E_CHECK 'registration label fields missing';
  SELECT COUNT(*) FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'TERMINAL_GROUP_MARKING' INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'terminal group marker fields missing';
  IF (NOT EXISTS (SELECT 1 FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'Schema_block' AND VC_FIELD = 'DRAWING_NOTE')
   OR NOT EXISTS (SELECT 1 FROM DRW_BLOCK_FIELDS WHERE VC_BLOCK_NAME = 'Specification_block' AND VC_FIELD = 'SPECIFICATION_NOTE')) THEN
    EXCEPTION E_CHECK 'note fields missing';
  SELECT COUNT(*) FROM (SELECT VC_BLOCK_NAME FROM DRW_BLOCK_FIELDS GROUP BY VC_BLOCK_NAME HAVING COUNT(DISTINCT VC_TEXT_STYLE) > 1) INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'a block mixes text styles';
END^

/* message and interface texts: one row, in both languages; unknown ids give empty texts */
EXECUTE BLOCK AS
DECLARE sRus VARCHAR(1000);
DECLARE sEng VARCHAR(1000);
DECLARE sCapRus VARCHAR(200);
DECLARE sCapEng VARCHAR(200);
DECLARE n INTEGER;
DECLARE N_ID INTEGER = 1;
BEGIN
@STATEMENT(textMessage)@
  INTO :sRus, :sEng, :sCapRus, :sCapEng;
  IF (COALESCE(sRus, '') = '' OR COALESCE(sEng, '') = '' OR COALESCE(sCapRus, '') = '' OR COALESCE(sCapEng, '') = '') THEN
    EXCEPTION E_CHECK 'message 1 incomplete';
  N_ID = -5;
  SELECT COUNT(*), MAX(VC_TEXT_ENG) FROM (
@STATEMENT(textMessage)@
  ) INTO :n, :sEng;
  IF (n <> 1 OR sEng IS DISTINCT FROM '') THEN EXCEPTION E_CHECK 'unknown message must give one empty row';
END^

EXECUTE BLOCK AS
DECLARE sRus VARCHAR(2000);
DECLARE sEng VARCHAR(2000);
DECLARE n INTEGER;
DECLARE VC_FIELD VARCHAR(63) = 'MATERIAL';
DECLARE N_ITEM_ID INTEGER = 4;
BEGIN
@STATEMENT(guiText)@
  INTO :sRus, :sEng;
  IF (sEng IS DISTINCT FROM 'Glass-fibre reinforced polyester' OR COALESCE(sRus, '') = '') THEN EXCEPTION E_CHECK 'GUI text wrong';
  /* an item without its own text gets the field's general one */
  VC_FIELD = 'SPECIFICATION_NOTE';
  N_ITEM_ID = 77;
  sEng = NULL;
@STATEMENT(guiText)@
  INTO :sRus, :sEng;
  IF (sEng IS NULL OR sEng NOT STARTING WITH 'Cable data') THEN EXCEPTION E_CHECK 'general GUI text not used';
  VC_FIELD = 'NO_SUCH_FIELD';
  N_ITEM_ID = 1;
  SELECT COUNT(*) FROM (
@STATEMENT(guiText)@
  ) INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'unknown GUI text must give one row';
END^

/* the drawing reads every block field, with its position and font */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE nBad INTEGER;
BEGIN
  SELECT COUNT(*), SUM(IIF(N_COORD_X IS NULL OR N_COORD_Y IS NULL OR N_FONT_HEIGHT IS NULL, 1, 0)) FROM (
@STATEMENT(drawingBlockFields)@
  ) INTO :n, :nBad;
  IF (n = 0 OR n <> (SELECT COUNT(*) FROM DRW_BLOCK_FIELDS)) THEN EXCEPTION E_CHECK 'block fields: not every field read';
  IF (nBad <> 0) THEN EXCEPTION E_CHECK 'block fields without position or font height: ' || nBad;
END^

/* The file also holds the users' rail templates: it is written with forced writes, so a power
   loss cannot leave it half-written. The checks run on a copy, which keeps the header flag. */
EXECUTE BLOCK AS
BEGIN
  IF ((SELECT MON$FORCED_WRITES FROM MON$DATABASE) IS DISTINCT FROM 1) THEN
    EXCEPTION E_CHECK 'the catalogue is not written with forced writes';
END^
SET TERM ; ^
