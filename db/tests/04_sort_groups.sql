/* Sort groups and legend order: every busbar slot is a sort group of its own, so writing the
   bar of one slot never replaces another slot's bar, and legend numbers keep the busbars
   between the rails and the control elements. */

SET TERM ^ ;

/* The program writes an item by replacing "the first row of the same type or of the same sort
   group", and passes key 3 for a busbar: no type may be in group 3, and no busbar slot or clamp
   set may share its group with another type. */
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES WHERE N_SORT = 3)) THEN
    EXCEPTION E_CHECK 'a type is in sort group 3, the key of every busbar write';
  SELECT COUNT(*) FROM GLOBAL_ITEM_TYPES T
  WHERE (T.N_TYPE BETWEEN 600 AND 607 OR T.N_TYPE BETWEEN 610 AND 613)
    AND NOT EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES O WHERE O.N_SORT = T.N_SORT AND O.N_TYPE <> T.N_TYPE)
  INTO :n;
  IF (n <> 12) THEN EXCEPTION E_CHECK 'busbar slots and clamp sets with a group of their own: ' || n || ' of 12';
  /* the legend orders by item group first: a sort group split over two item groups would be
     numbered apart */
  IF (EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES A JOIN GLOBAL_ITEM_TYPES B
              ON B.N_SORT = A.N_SORT AND B.N_ITEM_GROUP_ID <> A.N_ITEM_GROUP_ID)) THEN
    EXCEPTION E_CHECK 'a sort group spans two item groups';
END^

SET TERM ; ^

/* the screen bar of slot A, then the PE bar of slot B */
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_3, N_OWNER_ID)
VALUES (1, 600, 3, 1, 'Busbar 10 terminals', 'BB-10', 3, 10000);
COMMIT;

SET TERM ^ ;

/* Writing slot B's bar with key 3 finds no row of its type or of group 3: it is added, and
   slot A's bar stays. Writing slot A's bar again finds that row (same type) and replaces it. */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE found INTEGER;
DECLARE N_TYPE INTEGER = 603;
DECLARE N_SORT INTEGER = 3;
BEGIN
  SELECT COUNT(*) FROM (@STATEMENT(replaceTarget)@) INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'slot B bar would replace ' || n || ' row(s)';
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_3, N_OWNER_ID)
  VALUES (2, 603, 4, 1, 'Busbar 16 terminals', 'BB-16', 4, 10000);
  N_TYPE = 600;
  found = NULL;
  SELECT N_ID FROM (@STATEMENT(replaceTarget)@) INTO :found;
  IF (found IS DISTINCT FROM 1) THEN
    EXCEPTION E_CHECK 'slot A bar would replace row ' || COALESCE(found, 'none') || ', not its own';
  /* each bar keeps its own group: no other row is in it */
  IF (EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS V JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = V.N_TYPE
              JOIN GLOBAL_ITEM_TYPES TO_ ON TO_.N_SORT = T.N_SORT
              JOIN VIRT_CHOOSEN_ITEMS W ON W.N_TYPE = TO_.N_TYPE AND W.N_ID <> V.N_ID)) THEN
    EXCEPTION E_CHECK 'two busbar rows share a sort group';
END^

SET TERM ; ^
EXECUTE PROCEDURE NUMBER_LEGEND_NO;
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE IN (600, 603) AND VC_LEGEND_NO IS NOT NULL INTO :n;
  IF (n <> 2) THEN EXCEPTION E_CHECK 'both busbar rows must survive and be numbered, got ' || n;
END^
SET TERM ; ^

/* Legend order, unchanged by the busbar groups: enclosure, rail items by type and rail number,
   busbars, clamp sets, control elements, glands, plates, options, manual, unknown types.
   The ids are given out of order on purpose. */
DELETE FROM VIRT_CHOOSEN_ITEMS;
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (1, 700, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (2, 613, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (3, 603, 1, 4);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (4, 30, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (5, 999, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (6, 1, 1, 2);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (7, 54, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (8, 600, 1, 3);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (9, 25, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (10, 900, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (11, 100, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (12, 51, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (13, 10, 1, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (14, 1, 1, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (15, 801, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (16, 5, 1, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (17, 610, 1, NULL);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, N_VALUE_3) VALUES (18, 606, 1, 2);
COMMIT;
EXECUTE PROCEDURE NUMBER_LEGEND_NO;
COMMIT;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE s VARCHAR(200) = '';
DECLARE nId INTEGER;
DECLARE nType INTEGER;
DECLARE nRows INTEGER = 0;
BEGIN
  FOR SELECT N_ID, N_TYPE FROM VIRT_CHOOSEN_ITEMS ORDER BY CAST(VC_LEGEND_NO AS INTEGER) INTO :nId, :nType DO
  BEGIN
    nRows = nRows + 1;
    s = s || nType || ' ';
    IF (EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = :nId AND VC_LEGEND_NO IS DISTINCT FROM CAST(:nRows AS VARCHAR(8)))) THEN
      EXCEPTION E_CHECK 'legend numbers not 1, 2, 3 ...: row ' || nId;
  END
  IF (nRows <> 18) THEN EXCEPTION E_CHECK 'legend: expected 18 rows, saw ' || nRows;
  IF (s <> '25 1 1 5 10 600 603 606 610 613 100 30 54 51 801 900 700 999 ') THEN
    EXCEPTION E_CHECK 'legend order by type: ' || s;
  /* rail items by rail number within their type */
  IF ((SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 14) <> '2'
      OR (SELECT VC_LEGEND_NO FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 6) <> '3') THEN
    EXCEPTION E_CHECK 'terminals not numbered by rail';
END^

/* Gland accessory rows number with their item group: after the glands, before the plates. */
EXECUTE BLOCK AS
DECLARE nAcc INTEGER;
DECLARE nGland INTEGER;
DECLARE nPlate INTEGER;
DECLARE n INTEGER;
BEGIN
  INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT) VALUES (19, 42, 1);
  EXECUTE PROCEDURE NUMBER_LEGEND_NO RETURNING_VALUES :n;
  SELECT CAST(VC_LEGEND_NO AS INTEGER) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 19 INTO :nAcc;
  SELECT CAST(VC_LEGEND_NO AS INTEGER) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 4 INTO :nGland;
  SELECT CAST(VC_LEGEND_NO AS INTEGER) FROM VIRT_CHOOSEN_ITEMS WHERE N_ID = 7 INTO :nPlate;
  IF (nAcc IS DISTINCT FROM nGland + 1 OR nPlate IS DISTINCT FROM nAcc + 1) THEN
    EXCEPTION E_CHECK 'accessory row numbered ' || COALESCE(nAcc, 0) || ', gland ' || COALESCE(nGland, 0);
END^
SET TERM ; ^
