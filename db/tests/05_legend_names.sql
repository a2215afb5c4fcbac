/* Legend names in both languages as an engineer writes them (no kind word twice, each language
   in its own words), the maker's articles and the enclosure families' certificates, and the
   continuity plates' sizes on every side they stand on. */

SET TERM ^ ;

/* Names of catalogue items, accessories, rails, busbars and rows the program keeps in both
   languages. */
EXECUTE BLOCK AS
DECLARE e VARCHAR(1000);
DECLARE r VARCHAR(1000);
BEGIN
  /* a terminal: the type word in English; the Russian catalogue name already says it */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(10, 1, 'AK 2.5 grey', 'AK 2.5 grey', 1) INTO :e, :r;
  IF (e <> 'Terminal block AK 2.5 grey' OR r <> 'Клемма AK 2,5 серая') THEN EXCEPTION E_CHECK 'terminal: ' || e || ' / ' || r;
  /* rail items by their own kind */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(30, 1, '', '', 1) INTO :e, :r;
  IF (e <> 'Earth terminal block AK 2.5 PE' OR r <> 'Клемма заземления AK 2,5') THEN EXCEPTION E_CHECK 'earth terminal: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(71, 1, '', '', 1) INTO :e, :r;
  IF (e <> 'End stop AK ES 35' OR r <> 'Концевой упор AK 35') THEN EXCEPTION E_CHECK 'end stop: ' || e || ' / ' || r;
  /* a control element named with its kind: the kind is not written twice */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(300101, 100, '', '', 0) INTO :e, :r;
  IF (e <> 'Push button green, 1 NO' OR r <> 'Кнопка зелёная, 1 НО') THEN EXCEPTION E_CHECK 'push button: ' || e || ' / ' || r;
  /* an earth bolt and a gland */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(400100, 53, '', '', 0) INTO :e, :r;
  IF (e <> 'Earth bolt KF-EB M6' OR r <> 'Болт заземления KF-EB M6') THEN EXCEPTION E_CHECK 'earth bolt: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(400090, 34, '', '', 0) INTO :e, :r;
  IF (e <> 'Cable gland for conduit EX-C M20' OR r <> 'Кабельный ввод для металлорукава EX-C M20') THEN EXCEPTION E_CHECK 'conduit gland: ' || e || ' / ' || r;
  /* accessories by their description */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(400011, 42, 'LNB-M20', 'LNB-M20', 0) INTO :e, :r;
  IF (e <> 'Brass locknut M20x1.5' OR r <> 'Контргайка латунная M20x1.5') THEN EXCEPTION E_CHECK 'locknut: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(400011, 41, 'SR-M20', 'SR-M20', 0) INTO :e, :r;
  IF (e <> 'Entry seal M20x1.5' OR r <> 'Уплотнительное кольцо M20x1.5') THEN EXCEPTION E_CHECK 'seal: ' || e || ' / ' || r;
  /* a row without a catalogue row: the kind alone */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 58, NULL, NULL, 0) INTO :e, :r;
  IF (e <> 'Continuity plate, sides A and B' OR r <> 'Пластина заземления, стороны A и B') THEN EXCEPTION E_CHECK 'continuity plate: ' || e || ' / ' || r;
  /* an unknown type keeps its name */
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 999, 'odd row', 'odd row', 0) INTO :e, :r;
  IF (e <> 'odd row' OR r <> 'odd row') THEN EXCEPTION E_CHECK 'unknown type: ' || e || ' / ' || r;
END^

SET TERM ; ^

/* rows whose names need the working set: a DIN rail with its length, a modular busbar of
   another maker with its count, an own bar, and a tag plate with its names in both languages */
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_3, N_WIDTH, N_OWNER_ID)
VALUES (1, 10, 1, 'TH 35x7.5', 'DR-3575-2000', 1, 237.5, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_3, N_WIDTH, N_OWNER_ID)
VALUES (2, 10, 1, 'TH 35x7.5', 'DR-3575-2000', 2, 175, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_2, N_VALUE_3, N_OWNER_ID)
VALUES (3, 601, 1, 'Modular busbar, 6.2 mm pitch, terminals count: 12', 'RT-MB62', 12, 20, 1);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, VEXO_CODE, N_VALUE_2, N_VALUE_3, N_OWNER_ID)
VALUES (4, 604, 1, 'Busbar 10 terminals', 'BB-10', 10, 3, 10000);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, V_VALUE_1, N_VALUE_1, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_VALUE_5, N_WIDTH, N_OWNER_ID, VC_VALUE_4, VC_VALUE_5)
VALUES (5, 51, 1, ', Plastic, Screwed', 'X1', 2, 1, 0, 0, 101, 80, 10000, ', Plastic, Screwed, HxW 101x80 mm', ', Пластик, На винтах, ВxШ 101x80 мм');
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_COUNT, VC_NAME, N_VALUE_5, N_OWNER_ID)
VALUES (6, 52, 1, ', Stainless steel, Riveted, HxW 100x30 mm', 100, 10000);
COMMIT;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE e VARCHAR(1000);
DECLARE r VARCHAR(1000);
DECLARE m VARCHAR(500);
DECLARE n INTEGER;
BEGIN
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 10, 'TH 35x7.5', 'TH 35x7.5', 1) INTO :e, :r;
  IF (e <> 'DIN rail TH 35x7.5, L = 237.5 mm' OR r <> 'DIN-рейка TH 35x7,5, L = 237,5 мм') THEN EXCEPTION E_CHECK 'rail 1: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 10, 'TH 35x7.5', 'TH 35x7.5', 2) INTO :e;
  IF (e <> 'DIN rail TH 35x7.5, L = 175 mm') THEN EXCEPTION E_CHECK 'rail 2: ' || e;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 601, 'x', 'x', 20) INTO :e, :r;
  IF (e <> 'Modular busbar, 6.2 mm pitch, terminals: 12 (PE busbar, side A)'
      OR r <> 'Шина модульная, шаг 6,2 мм, клемм: 12 (Шина PE, сторона A)') THEN EXCEPTION E_CHECK 'modular bar: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 604, 'x', 'x', 3) INTO :e, :r;
  IF (e <> 'Busbar 10 terminals (Screen busbar, side C)' OR r <> 'Шина на 10 клемм (Шина экрана, сторона C)') THEN EXCEPTION E_CHECK 'own bar: ' || e || ' / ' || r;
  SELECT VC_NAME_IN_LEGEND, VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 51, ', Plastic, Screwed', ', Plastic, Screwed', 0) INTO :e, :r;
  IF (e <> 'Tag plate, Plastic, Screwed, HxW 101x80 mm' OR r <> 'Табличка надписи, Пластик, На винтах, ВxШ 101x80 мм') THEN EXCEPTION E_CHECK 'tag plate: ' || e || ' / ' || r;
  /* a row written before the names were kept in both languages: its one name in both */
  SELECT VC_NAME_RUS_IN_LEGEND FROM DRW_GET_NAME_IN_LEGEND(0, 52, ', Stainless steel, Riveted, HxW 100x30 mm', ', Stainless steel, Riveted, HxW 100x30 mm', 0) INTO :r;
  IF (r <> 'Табличка надписи, Stainless steel, Riveted, HxW 100x30 mm') THEN EXCEPTION E_CHECK 'old tag plate: ' || r;

  /* Tag plates keep their height where other rows keep how they are mounted: a 101 mm and a
     100 mm plate show no mounting text. */
  n = 0;
  FOR SELECT VC_MOUNT FROM (
@STATEMENT(specification)@
  ) WHERE N_TYPE IN (51, 52) INTO :m DO
  BEGIN
    n = n + 1;
    IF (m IS NOT NULL) THEN EXCEPTION E_CHECK 'a tag plate shows the mounting text ' || m;
  END
  IF (n <> 2) THEN EXCEPTION E_CHECK 'tag plate lines: ' || n;
END^

/* The maker's articles: every role the program asks for, eight type plate articles, each
   article once. */
EXECUTE BLOCK AS
DECLARE n INTEGER;
BEGIN
  SELECT COUNT(DISTINCT VC_ROLE) FROM MAKER_ARTICLES
  WHERE VC_ROLE IN ('BRACKETS_HIGH', 'BRACKETS_LOW', 'BRACKETS_STAINLESS', 'BRACKET_FIXINGS', 'HINGE',
                    'HINGE_STAINLESS', 'LID_SCREW') INTO :n;
  IF (n <> 7) THEN EXCEPTION E_CHECK 'option roles: ' || n || ' of 7';
  SELECT COUNT(*) FROM MAKER_ARTICLES WHERE VC_ROLE = 'TYPE_PLATE' INTO :n;
  IF (n <> 8) THEN EXCEPTION E_CHECK 'type plate articles: ' || n || ' of 8';
  IF (EXISTS (SELECT VC_ARTICLE FROM MAKER_ARTICLES GROUP BY VC_ARTICLE HAVING COUNT(*) > 1)) THEN
    EXCEPTION E_CHECK 'an article serves two roles';
  IF (EXISTS (SELECT 1 FROM MAKER_ARTICLES WHERE CHAR_LENGTH(VC_ARTICLE) > 20)) THEN
    EXCEPTION E_CHECK 'an article longer than the working set keeps';

  /* every enclosure material belongs to exactly one family, with its three certificates */
  SELECT COUNT(*) FROM (SELECT DISTINCT K.MATERIAL FROM KOROBKI K) M
  WHERE (SELECT COUNT(*) FROM ENCLOSURE_FAMILIES F
         WHERE M.MATERIAL BETWEEN F.N_MATERIAL_FROM AND F.N_MATERIAL_TO
           AND F.VC_ATEX_CERTIFICATE > '' AND F.VC_IECEX_CERTIFICATE > '' AND F.VC_TRTS_CERTIFICATE > '') <> 1
  INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'materials without exactly one certified family: ' || n;

  /* a plate for two or three sides has sizes for all four sides it can stand on */
  SELECT COUNT(*) FROM ITEMS_OFFSHORE_PLATES
  WHERE N_SIDES > 1 AND (COALESCE(N_OFFSHORE_A_H, 0) <= 0 OR COALESCE(N_OFFSHORE_B_H, 0) <= 0
                         OR COALESCE(N_OFFSHORE_C_H, 0) <= 0 OR COALESCE(N_OFFSHORE_D_H, 0) <= 0
                         OR COALESCE(N_OFFSHORE_A_W, 0) <= 0 OR COALESCE(N_OFFSHORE_B_W, 0) <= 0
                         OR COALESCE(N_OFFSHORE_C_W, 0) <= 0 OR COALESCE(N_OFFSHORE_D_W, 0) <= 0)
  INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'continuity plates without the sizes of a side they stand on: ' || n;
END^

SET TERM ; ^
