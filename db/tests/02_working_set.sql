/* Working set: legend numbering, the specification and grouped specification statements,
   marker strips, removal of a rail's terminals, and the views over the working table. */

CREATE GLOBAL TEMPORARY TABLE SPEC_OUT (
    N_LINE INTEGER, VC_LEGEND_FOR_ORDER VARCHAR(100), N_SORT INTEGER, VC_LEGEND_NO VARCHAR(8),
    N_ID INTEGER, N_ITEM_ID INTEGER, VC_NAME VARCHAR(500), VC_NAME_FULL VARCHAR(1000),
    N_COUNT DOUBLE PRECISION, N_TYPE INTEGER, VEXO_CODE VARCHAR(20), N_OWNER_ID INTEGER,
    VC_LOCKNUT VARCHAR(100), VC_LOCKNUT_CODE VARCHAR(20), VC_ENTRY_SEAL VARCHAR(100), VC_MOUNT VARCHAR(500))
    ON COMMIT PRESERVE ROWS;
CREATE GLOBAL TEMPORARY TABLE GROUPED_OUT (
    N_LINE INTEGER, N_SORT INTEGER, N_ITEM_ID INTEGER, VC_NAME_FULL VARCHAR(1000), N_COUNT DOUBLE PRECISION,
    VEXO_CODE VARCHAR(20), N_OWNER_ID INTEGER, VC_OWNER VARCHAR(25), N_GROUP_ID INTEGER)
    ON COMMIT PRESERVE ROWS;
COMMIT;

/* enclosure; terminals on rails 1 and 2 (one earth terminal); a bridge; a gland with
   locknut and earth tag wanted; a gland whose catalogue row has no locknut although the
   locknut is wanted; a blanking plug; a manual without owner; a row of an unknown type */
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_OWNER_ID)
VALUES (1, 25, 0, 1, '35.150.200.080, grinded, grain 240', 'BX1-150200080', 10000);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_1, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID, N_COLOR)
VALUES (2, 1, 10, 10, 'AK 2.5 grey', '4110025', 2, 1, 1, 10, 5.2, 2.5, 2, 8388608);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_1, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID)
VALUES (3, 1, 30, 4, 'AK 2.5 PE', '4230025', 2, 1000, 1, 10, 5.2, 2.5, 2);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_1, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID)
VALUES (4, 1, 12, 6, 'AK 4 grey', '4112040', 2, 1, 2, 10, 6.2, 4, 2);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_3, N_VALUE_5, N_PARENT_ID, N_OWNER_ID)
SELECT 5, 5, B.N_BRIDGE_ID, 1, B.VC_NAME_ENG, B.VC_MANUFACTURER_CODE, 1, 101, 2, B.N_MANUFACTURER_ID
FROM ITEMS_TERMINALS_BRIDGES B
WHERE B.N_BRIDGE_ID = (SELECT MIN(N_BRIDGE_ID) FROM ITEMS_TERMINALS_BRIDGES_BONDS WHERE N_TERMINAL_ID = 10);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_COLOR, V_VALUE_1, N_VALUE_1, VC_VALUE_2, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_2, B_VALUE_3, B_VALUE_4, N_VALUE_5)
VALUES (6, 30, 400011, 2, 'Cable gland KF-E1 M20', 536870911, 'Side A', 27, 'M20x1.5', 'G400011', 4, 1, 0, 1, 0, 400);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_COLOR, V_VALUE_1, N_VALUE_1, VC_VALUE_2, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_2, B_VALUE_3, B_VALUE_4, N_VALUE_5)
VALUES (7, 30, 400070, 1, 'Cable gland EX-P M16 black', 536870911, 'Side C', 23, 'M16x1.5', 'G400070', 5, 1, 0, 0, 0, 400);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_COLOR, V_VALUE_1, N_VALUE_1, VC_VALUE_2, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_2, B_VALUE_3, B_VALUE_4, N_VALUE_5)
VALUES (8, 32, 400050, 1, 'Blanking plug KF-BP M16', 536870911, 'W/o mounting', 20, 'M16x1.5', 'P400050', 4, 0, 0, 0, 0, 401);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_5) VALUES (9, 700, 1, 7001);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME) VALUES (10, 999, 1, 'not in the catalogue');
COMMIT;

EXECUTE PROCEDURE NUMBER_LEGEND_NO;
COMMIT;

SET TERM ^ ;

/* legend numbers: one per row in sort-group, type, rail order; unknown types last */
EXECUTE BLOCK AS
DECLARE nId INTEGER;
DECLARE sNo VARCHAR(8);
DECLARE sL1 VARCHAR(100);
DECLARE nRows INTEGER = 0;
BEGIN
  FOR SELECT N_ID, VC_LEGEND_NO, VC_LEGEND_NO_SORT_L1 FROM VIRT_CHOOSEN_ITEMS INTO :nId, :sNo, :sL1 DO
  BEGIN
    nRows = nRows + 1;
    IF (sNo IS DISTINCT FROM CAST(nId AS VARCHAR(8))) THEN
      EXCEPTION E_CHECK 'row ' || nId || ' got legend ' || COALESCE(sNo, 'NULL');
    IF (sL1 IS DISTINCT FROM LPAD(sNo, 4, '0') || '0000') THEN EXCEPTION E_CHECK 'sort key of row ' || nId || ': ' || sL1;
  END
  IF (nRows <> 10) THEN EXCEPTION E_CHECK 'legend: expected 10 rows, saw ' || nRows;
END^

SET TERM ; ^

/* the specification statement; its lines in VC_LEGEND_FOR_ORDER order, as the data set sorts them */
INSERT INTO SPEC_OUT
SELECT ROW_NUMBER() OVER (ORDER BY VC_LEGEND_FOR_ORDER), VC_LEGEND_FOR_ORDER, N_SORT, VC_LEGEND_NO, N_ID,
       N_ITEM_ID, VC_NAME, VC_NAME_FULL, N_COUNT, N_TYPE, VEXO_CODE, N_OWNER_ID, VC_LOCKNUT, VC_LOCKNUT_CODE,
       VC_ENTRY_SEAL, VC_MOUNT
FROM (
@STATEMENT(specification)@
);
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE s VARCHAR(2000) = '';
DECLARE t INTEGER;
DECLARE n INTEGER;
BEGIN
  /* 9 rows of known types + seals of the three glands + one locknut + one earth tag */
  SELECT COUNT(*) FROM SPEC_OUT INTO :n;
  IF (n <> 14) THEN EXCEPTION E_CHECK 'S: expected 14 lines, got ' || n;
  FOR SELECT N_TYPE FROM SPEC_OUT WHERE N_ID = 6 ORDER BY N_LINE INTO :t DO s = s || t || ' ';
  IF (s <> '30 41 42 43 ') THEN EXCEPTION E_CHECK 'S: gland 6 lines are ' || s;
  SELECT MAX(N_LINE) - MIN(N_LINE) FROM SPEC_OUT WHERE N_ID = 6 INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'S: accessory lines do not follow their gland';
  IF (EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 7 AND N_TYPE = 42)) THEN
    EXCEPTION E_CHECK 'S: locknut line for a gland without locknut';
  SELECT COUNT(*) FROM SPEC_OUT WHERE N_TYPE = 41 INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'S: one seal line per gland row with a seal expected, got ' || n;
  IF (EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 10)) THEN EXCEPTION E_CHECK 'S: unknown item type listed';
  IF (EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_TYPE IN (41, 42, 43, 47) AND (VC_LEGEND_NO <> ' ' OR N_COUNT <> 2 AND N_ID = 6))) THEN
    EXCEPTION E_CHECK 'S: accessory lines must have blank legend numbers and the gland count';
  IF (NOT EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 9 AND N_OWNER_ID IS NULL AND VC_MOUNT = 'Included in delivery')) THEN
    EXCEPTION E_CHECK 'S: manual row must keep its NULL owner and show its mounting text';
  IF (NOT EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 6 AND N_TYPE = 30 AND VC_LOCKNUT = 'Locknut'
                  AND VC_LOCKNUT_CODE = 'LNB-M20' AND VC_ENTRY_SEAL = 'Entry seal')) THEN
    EXCEPTION E_CHECK 'S: accessory columns of the gland line wrong';
  IF (NOT EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 6 AND N_TYPE = 42 AND VC_NAME_FULL = 'Brass locknut M20x1.5' AND VEXO_CODE = 'LNB-M20')) THEN
    EXCEPTION E_CHECK 'S: locknut line name or code wrong';
  IF (NOT EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 2 AND VC_NAME_FULL = 'Terminal block AK 2.5 grey')) THEN
    EXCEPTION E_CHECK 'S: terminal legend name wrong';
  IF (NOT EXISTS (SELECT 1 FROM SPEC_OUT WHERE N_ID = 9 AND VC_NAME_FULL = 'Operating manual')) THEN
    EXCEPTION E_CHECK 'S: manual legend name wrong';
END^

SET TERM ; ^

/* grouped specification: the lines in the statement's own order */
INSERT INTO GROUPED_OUT
SELECT ROW_NUMBER() OVER (), N_SORT, N_ITEM_ID, VC_NAME_FULL, N_COUNT, VEXO_CODE, N_OWNER_ID, VC_OWNER, N_GROUP_ID
FROM (
@STATEMENT(specificationByGroups)@
);
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM GROUPED_OUT INTO :n;
  IF (n = 0) THEN EXCEPTION E_CHECK 'SG gave no lines';
  IF (EXISTS (SELECT 1 FROM GROUPED_OUT A JOIN GROUPED_OUT B ON B.N_LINE = A.N_LINE + 1 WHERE B.N_SORT < A.N_SORT)) THEN
    EXCEPTION E_CHECK 'SG not ordered by N_SORT';
  IF (NOT EXISTS (SELECT 1 FROM GROUPED_OUT WHERE VC_NAME_FULL = 'Operating manual' AND N_OWNER_ID = 10000
                  AND VC_OWNER = 'Boxcraft Ex')) THEN
    EXCEPTION E_CHECK 'SG: row without owner not totalled under owner 10000';
  /* seals: M20 of gland 6 (count 2); M16 of gland 7 and of the plug, whose makers differ */
  SELECT COUNT(*) FROM GROUPED_OUT WHERE N_SORT = 64 INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'SG: expected 3 seal lines, got ' || n;
  IF (NOT EXISTS (SELECT 1 FROM GROUPED_OUT WHERE N_SORT = 64 AND VEXO_CODE = 'SR-M20' AND N_COUNT = 2 AND VC_OWNER = 'Kabelfort')) THEN
    EXCEPTION E_CHECK 'SG: seal line of gland 6 wrong';
  IF (NOT EXISTS (SELECT 1 FROM GROUPED_OUT WHERE N_SORT = 61 AND VEXO_CODE = 'LNB-M20' AND N_COUNT = 2)
      OR EXISTS (SELECT 1 FROM GROUPED_OUT WHERE N_SORT = 61 AND VEXO_CODE <> 'LNB-M20')) THEN
    EXCEPTION E_CHECK 'SG: locknut lines wrong';
  IF (NOT EXISTS (SELECT 1 FROM GROUPED_OUT WHERE N_SORT = 20 AND N_ITEM_ID = 10 AND N_COUNT = 10)) THEN
    EXCEPTION E_CHECK 'SG: terminal line wrong';
END^
SET TERM ; ^

/* marker strips: AK 2.5 grey and AK 2.5 PE share the 5.2 mm strip (14 marks, 2 strips of
   10), AK 4 grey has the 6.2 mm strip (6 marks, 1 strip) */
EXECUTE PROCEDURE DELETE_ALL_MARKERS;
EXECUTE PROCEDURE ADD_MARKERS_BY_TERMINALS;
EXECUTE PROCEDURE NUMBER_LEGEND_NO;
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 INTO :n;
  IF (n <> 2) THEN EXCEPTION E_CHECK 'markers: expected 2 rows, got ' || n;
  IF (NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 AND N_COUNT = 2 AND N_VALUE_2 = 14 AND N_OWNER_ID = 2)
   OR NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 AND N_COUNT = 1 AND N_VALUE_2 = 6)) THEN
    EXCEPTION E_CHECK 'markers: counts wrong';
  /* new rows take the smallest free ids */
  IF ((SELECT MIN(N_ID) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6) <> 11) THEN EXCEPTION E_CHECK 'markers: ids not the next free ones';
  /* rebuilding does not duplicate */
  EXECUTE PROCEDURE DELETE_ALL_MARKERS RETURNING_VALUES :n;
  EXECUTE PROCEDURE ADD_MARKERS_BY_TERMINALS RETURNING_VALUES :n;
  SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 INTO :n;
  IF (n <> 2) THEN EXCEPTION E_CHECK 'markers duplicated';
  EXECUTE PROCEDURE NUMBER_LEGEND_NO RETURNING_VALUES :n;
  IF (NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 AND VC_LEGEND_NO IS NOT NULL)) THEN
    EXCEPTION E_CHECK 'markers not numbered';
END^

/* marker strips brought up to date where they stand: a new count rewrites the strip row in
   place, a marker no terminal needs goes, a second row of one marker goes */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE id4 INTEGER;
DECLARE id25 INTEGER;
BEGIN
  SELECT N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 AND N_VALUE_2 = 6 INTO :id4;
  SELECT N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 AND N_VALUE_2 = 14 INTO :id25;
  UPDATE VIRT_CHOOSEN_ITEMS SET N_COUNT = 16 WHERE N_ID = 4;
  EXECUTE PROCEDURE ADD_MARKERS_BY_TERMINALS RETURNING_VALUES :n;
  IF (NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :id4 AND N_TYPE = 6 AND N_VALUE_2 = 16 AND N_COUNT = 2)) THEN
    EXCEPTION E_CHECK 'markers: a new count is not written into the strip row';
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT)
  SELECT 70, 6, N_ITEM_ID, 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :id25;
  UPDATE VIRT_CHOOSEN_ITEMS SET N_COUNT = 0 WHERE N_ID = 4;
  EXECUTE PROCEDURE ADD_MARKERS_BY_TERMINALS RETURNING_VALUES :n;
  SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 INTO :n;
  IF (n <> 1 OR NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :id25 AND N_TYPE = 6 AND N_COUNT = 2)) THEN
    EXCEPTION E_CHECK 'markers: expected the one strip row of the 5.2 mm marker, got ' || n;
  UPDATE VIRT_CHOOSEN_ITEMS SET N_COUNT = 6 WHERE N_ID = 4;
  EXECUTE PROCEDURE ADD_MARKERS_BY_TERMINALS RETURNING_VALUES :n;
  IF (NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :id4 AND N_TYPE = 6 AND N_VALUE_2 = 6)) THEN
    EXCEPTION E_CHECK 'markers: a marker needed again does not take the smallest free id';
  EXECUTE PROCEDURE NUMBER_LEGEND_NO RETURNING_VALUES :n;
END^

/* views over the working set */
EXECUTE BLOCK AS
DECLARE n BIGINT;
DECLARE s VARCHAR(100);
DECLARE d DOUBLE PRECISION;
DECLARE ids VARCHAR(100) = '';
DECLARE i INTEGER;
BEGIN
  SELECT N_TOTAL_WIDTH, DIN_TYPE, N_TERMINAL_LENGTH FROM V_CHOOSEN_TERMINALS WHERE N_ID = 2 INTO :n, :i, :d;
  IF (n <> 52 OR i <> 1 OR d <> 47) THEN EXCEPTION E_CHECK 'V_CHOOSEN_TERMINALS: catalogue columns wrong';
  FOR SELECT N_ID FROM V_CHOOSEN_TERMINALS INTO :i DO ids = ids || i || ' ';
  IF (ids <> '2 3 4 ') THEN EXCEPTION E_CHECK 'V_CHOOSEN_TERMINALS rows: ' || ids;
  /* the grouped-terminals statement: one DIN rail row per rail number */
  SELECT COUNT(*), SUM(IIF(N_TYPE_ID = 1 AND VEXO_CODE IS NOT NULL, 1, 0)), MIN(N_DIN_NO), MAX(N_DIN_NO) FROM (
@STATEMENT(terminalsGroupedByDin)@
  ) INTO :n, :i, :d, :s;
  IF (n <> 2 OR i <> 2 OR d <> 1 OR s <> '2') THEN EXCEPTION E_CHECK 'grouped terminals: expected rails 1 and 2 of TH 35, got ' || n;
  SELECT VC_LOCKNUT_CODE, N_LOCKNUT_THICKNESS, TEMP_UP, VC_MOUNT FROM V_CHOOSEN_GLANDS WHERE N_ID = 6
  INTO :s, :d, :i, :s;
  IF (d <> 5 OR i <> 130 OR s <> 'Mounted on the enclosure side') THEN EXCEPTION E_CHECK 'V_CHOOSEN_GLANDS columns wrong';
  IF (NOT EXISTS (SELECT 1 FROM V_CHOOSEN_GLANDS WHERE N_ID = 7 AND VC_LOCKNUT IS NULL AND N_LOCKNUT_THICKNESS = 0)) THEN
    EXCEPTION E_CHECK 'V_CHOOSEN_GLANDS: gland without locknut';
  SELECT COUNT(*) FROM V_CHOOSEN_GLANDS INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'V_CHOOSEN_GLANDS: expected 3 rows, got ' || n;
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, V_VALUE_1) VALUES (50, 'Side A');
  IF (NOT EXISTS (SELECT 1 FROM V_CHOOSEN_GLANDS WHERE N_ID = 50)) THEN
    EXCEPTION E_CHECK 'V_CHOOSEN_GLANDS: a gland row without gland yet is not shown';
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 50;
  /* control elements and their totals */
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_1, N_VALUE_2, N_VALUE_5, N_OWNER_ID)
  SELECT 60 + ROW_NUMBER() OVER (ORDER BY C.N_COMPONENT_ID), C.N_TYPE, C.N_COMPONENT_ID, 1, C.VC_NAME, C.VC_OWNER_CODE, 1, 1, 0, 0
  FROM C_COMPONENTS C WHERE C.N_COMPONENT_ID IN (300101, 300102, 300301);
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE)
  SELECT 70, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 61;
  SELECT COUNT(*) FROM V_CHOOSEN_COMPONENTS WHERE VC_TEMPLATE_NAME IS NOT NULL AND N_MOUNT_TYPE = 1 INTO :n;
  IF (n <> 4) THEN EXCEPTION E_CHECK 'V_CHOOSEN_COMPONENTS: expected 4 rows, got ' || n;
  d = NULL;
  SELECT N_SUM FROM (
@STATEMENT(controlElementTotals)@
  ) WHERE VEXO_CODE = 'PC-PB-G10' INTO :d;
  IF (d IS DISTINCT FROM 2) THEN EXCEPTION E_CHECK 'control element totals wrong';
  SELECT COUNT(*) FROM (
@STATEMENT(controlElementTotals)@
  ) INTO :n;
  IF (n <> 3) THEN EXCEPTION E_CHECK 'control element totals: expected 3 articles, got ' || n;
END^

/* the rails that hold terminals, and moving one rail's terminals to another DIN rail: only the
   terminals of that rail number move, not the other rail's nor a DIN rail row of the same number */
EXECUTE BLOCK AS
DECLARE s VARCHAR(200);
DECLARE nRail INTEGER;
DECLARE nDin INTEGER;
DECLARE nType INTEGER;
DECLARE N_DINRAIL_ID INTEGER;
DECLARE OLD_N_DIN_RAIL_NO INTEGER;
BEGIN
  s = '';
  FOR SELECT R.N_DIN_RAIL_NO, R.N_DINRAIL_ID, R.N_DIN_RAIL_TYPE_ID FROM (
@STATEMENT(dinRailsInUse)@
  ) R ORDER BY R.N_DIN_RAIL_NO INTO :nRail, :nDin, :nType
  DO s = s || nRail || ':' || nDin || ':' || COALESCE(nType, 0) || ' ';
  IF (s <> '1:10:1 2:10:1 ') THEN EXCEPTION E_CHECK 'rails in use: ' || s;
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, N_VALUE_3, N_VALUE_4) VALUES (90, 10, 1, 'TH 35x7.5', 2, 10);
  N_DINRAIL_ID = 18;
  OLD_N_DIN_RAIL_NO = 2;
@STATEMENT(moveRailToDinRail)@;
  IF (ROW_COUNT <> 1) THEN EXCEPTION E_CHECK 'moving rail 2: expected 1 terminal row, moved ' || ROW_COUNT;
  IF ((SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 4) IS DISTINCT FROM 18
      OR EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID IN (2, 3, 90) AND N_VALUE_4 IS DISTINCT FROM 10)) THEN
    EXCEPTION E_CHECK 'moving rail 2 changed the wrong rows';
  s = '';
  FOR SELECT R.N_DIN_RAIL_NO, R.N_DINRAIL_ID, R.N_DIN_RAIL_TYPE_ID FROM (
@STATEMENT(dinRailsInUse)@
  ) R ORDER BY R.N_DIN_RAIL_NO INTO :nRail, :nDin, :nType
  DO s = s || nRail || ':' || nDin || ':' || COALESCE(nType, 0) || ' ';
  IF (s <> '1:10:1 2:18:4 ') THEN EXCEPTION E_CHECK 'rails in use after the move: ' || s;
  N_DINRAIL_ID = 10;
@STATEMENT(moveRailToDinRail)@;
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 90;
END^

/* the export to the project manager: every working row once, with its legend name */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(1000);
DECLARE d DOUBLE PRECISION;
BEGIN
  SELECT COUNT(*), COUNT(DISTINCT N_ID) FROM (
@STATEMENT(workingSetExport)@
  ) INTO :n, :d;
  IF (n = 0 OR n <> d OR n <> (SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS)) THEN EXCEPTION E_CHECK 'export: rows missing or doubled';
  SELECT VC_NAME_FULL, N_VALUE_3 FROM (
@STATEMENT(workingSetExport)@
  ) WHERE N_ID = 4 INTO :s, :d;
  IF (s IS DISTINCT FROM 'Terminal block AK 4 grey' OR d IS DISTINCT FROM 2) THEN
    EXCEPTION E_CHECK 'export: terminal row wrong: ' || COALESCE(s, 'NULL');
  s = NULL;
  SELECT VC_NAME_FULL FROM (
@STATEMENT(workingSetExport)@
  ) WHERE N_ID = 10 INTO :s;
  IF (s IS DISTINCT FROM 'not in the catalogue') THEN EXCEPTION E_CHECK 'export: row of an unknown type wrong';
END^

/* Accessory lines come from gland rows only, and only the wanted ones: a row of another type
   that carries a gland's id gets none; a gland row that wants no locknut, earth tag or washer
   gets its seal alone. */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE d DOUBLE PRECISION;
BEGIN
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, B_VALUE_1, B_VALUE_3, B_VALUE_4)
  VALUES (95, 900, 400011, 1, 'Brackets', 'EB-1', 1, 1, 1);
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_3, B_VALUE_4)
  VALUES (96, 30, 400011, 1, 'Cable gland KF-E1 M20', 'G400011', 4, 0, 0, 0);
  SELECT COUNT(*) FROM (
@STATEMENT(specification)@
  ) WHERE N_ID = 95 INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'S: a non-gland row with a gland id got ' || n || ' lines';
  SELECT COUNT(*) FROM (
@STATEMENT(specification)@
  ) WHERE N_ID = 96 AND N_TYPE IN (30, 41) INTO :n;
  IF (n <> 2) THEN EXCEPTION E_CHECK 'S: gland without wanted accessories: expected gland and seal, got ' || n;
  SELECT COUNT(*) FROM (
@STATEMENT(specification)@
  ) WHERE N_ID = 96 INTO :n;
  IF (n <> 2) THEN EXCEPTION E_CHECK 'S: unwanted accessory lines for a gland';
  /* gland 6 (2) and row 96 (1) have the M20 seal; only gland 6 wants the locknut and earth tag */
  SELECT SUM(IIF(VEXO_CODE = 'SR-M20', N_COUNT, 0)), SUM(IIF(VEXO_CODE = 'LNB-M20', N_COUNT, 0)) FROM (
@STATEMENT(specificationByGroups)@
  ) INTO :d, :n;
  IF (d IS DISTINCT FROM 3 OR n IS DISTINCT FROM 2) THEN EXCEPTION E_CHECK 'SG: M20 seals ' || d || ', locknuts ' || n;
  SELECT COUNT(*) FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE N_SORT IN (62, 63) AND N_COUNT <> 2 INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'SG: earth tag or washer lines of a gland that wants none';
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID IN (95, 96);
END^

/* The grouped bill totals every working row. No owner and owner 0 (an integer field the program
   leaves unset) are the configurator maker's own 10000; an owner OWNERS does not hold is totalled
   under its id with an empty name. Control elements 61-63 have owner 0, 70 none. */
EXECUTE BLOCK AS
DECLARE d DOUBLE PRECISION;
DECLARE s VARCHAR(25);
BEGIN
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_OWNER_ID)
  SELECT 71, N_TYPE, N_ITEM_ID, 3, VC_NAME, VEXO_CODE, 6 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 61;
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_OWNER_ID)
  SELECT 72, N_TYPE, N_ITEM_ID, 5, VC_NAME, VEXO_CODE, 99 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 63;
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_3, B_VALUE_4)
  VALUES (73, 30, 400011, 7, 'Cable gland KF-E1 M20', 'G400011', 0, 1, 0, 0);

  SELECT SUM(N_COUNT) FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE N_GROUP_ID = 4 INTO :d;
  IF (d IS DISTINCT FROM (SELECT SUM(N_COUNT) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE BETWEEN 100 AND 400)) THEN
    EXCEPTION E_CHECK 'SG: control elements missing from the total: ' || COALESCE(d, 0);
  d = NULL; s = NULL;
  SELECT N_COUNT, VC_OWNER FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE N_ITEM_ID = 300101 AND N_OWNER_ID = 10000 INTO :d, :s;
  IF (d IS DISTINCT FROM 2 OR s IS DISTINCT FROM 'Boxcraft Ex') THEN
    EXCEPTION E_CHECK 'SG: owner 0 and no owner not totalled together under 10000';
  d = NULL; s = NULL;
  SELECT N_COUNT, VC_OWNER FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE N_ITEM_ID = 300101 AND N_OWNER_ID = 6 INTO :d, :s;
  IF (d IS DISTINCT FROM 3 OR s IS DISTINCT FROM 'Pultona Controls') THEN
    EXCEPTION E_CHECK 'SG: control element of owner 6 not totalled';
  d = NULL; s = NULL;
  SELECT N_COUNT, VC_OWNER FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE N_ITEM_ID = 300301 AND N_OWNER_ID = 99 INTO :d, :s;
  IF (d IS DISTINCT FROM 5 OR s IS DISTINCT FROM '') THEN
    EXCEPTION E_CHECK 'SG: row of an owner OWNERS does not hold not totalled with an empty name';
  /* the same rule in the accessory lines: the owner-0 gland's seal and locknut are 10000's */
  SELECT SUM(N_COUNT) FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE VEXO_CODE IN ('SR-M20', 'LNB-M20') AND N_OWNER_ID = 10000 AND VC_OWNER = 'Boxcraft Ex' INTO :d;
  IF (d IS DISTINCT FROM 14) THEN EXCEPTION E_CHECK 'SG: accessories of an owner-0 gland: ' || COALESCE(d, 0);
  /* no row of a known type vanishes: the item lines (N_SORT of the group itself, the accessory
     lines have the group's N_SORT + 1..4) total every such row */
  SELECT SUM(N_COUNT) FROM (
@STATEMENT(specificationByGroups)@
  ) WHERE MOD(N_SORT, 10) = 0 INTO :d;
  IF (d IS DISTINCT FROM (SELECT SUM(V.N_COUNT) FROM VIRT_CHOOSEN_ITEMS V JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = V.N_TYPE)) THEN
    EXCEPTION E_CHECK 'SG: working rows missing from the grouped bill';
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_ID IN (71, 72, 73);
END^
SET TERM ; ^
COMMIT;

/* removing rail 1: its terminals, the bridge on them, its DIN rail row; markers rebuilt */
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_WIDTH, N_VALUE_3, N_OWNER_ID)
VALUES (80, 10, 1, 'TH 35x7.5', 'DR-3575-2000', 120, 1, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_WIDTH, N_VALUE_3, N_OWNER_ID)
VALUES (81, 10, 1, 'TH 35x7.5', 'DR-3575-2000', 120, 2, 1);
COMMIT;
EXECUTE PROCEDURE DELETE_ALL_TERMINALS_FROM_RAIL(1);
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (1, 5, 10) AND N_VALUE_3 = 1)) THEN
    EXCEPTION E_CHECK 'rail 1 terminals, bridge or DIN rail row left';
  IF (NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 4)
      OR NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 81)) THEN
    EXCEPTION E_CHECK 'rail 2 rows removed';
  SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6 INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'markers not rebuilt after removing a rail';
  IF (EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE VC_LEGEND_NO = '1' AND N_TYPE <> 25)) THEN
    EXCEPTION E_CHECK 'legend not renumbered';
END^
SET TERM ; ^
