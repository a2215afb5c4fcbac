/* Stored procedures. The ones that return N_SUCCESS end with SUSPEND, so they give their
   row both to EXECUTE PROCEDURE and to SELECT ... FROM. */

SET TERM ^ ;

/* The N_WANTED smallest positive ids not used by a working row, smallest first: the rule the
   program uses for its own rows, so that rows added here never surprise it. A chain that adds
   several rows takes their ids in one go; they are the ids that adding the rows one by one would
   give. The ids are walked once in the primary key's order; each gap gives its numbers, and the
   rest follow the largest id. */
CREATE PROCEDURE VIRT_NEW_IDS (N_WANTED INTEGER)
RETURNS (N_ID INTEGER)
AS
DECLARE VARIABLE nNext INTEGER = 1;
DECLARE VARIABLE nTaken INTEGER;
BEGIN
  IF (N_WANTED IS NULL OR N_WANTED <= 0) THEN
    EXIT;
  FOR SELECT V.N_ID
      FROM   VIRT_CHOOSEN_ITEMS V
      WHERE  V.N_ID > 0
      ORDER BY V.N_ID
      INTO   :nTaken
  DO
  BEGIN
    WHILE (nNext < nTaken AND N_WANTED > 0) DO
    BEGIN
      N_ID = nNext;
      SUSPEND;
      nNext = nNext + 1;
      N_WANTED = N_WANTED - 1;
    END
    IF (N_WANTED = 0) THEN
      EXIT;
    nNext = nTaken + 1;
  END
  WHILE (N_WANTED > 0) DO
  BEGIN
    N_ID = nNext;
    SUSPEND;
    nNext = nNext + 1;
    N_WANTED = N_WANTED - 1;
  END
END^

/* The smallest positive id not used by a working row (see VIRT_NEW_IDS). */
CREATE PROCEDURE VIRT_NEW_ID
RETURNS (N_ID INTEGER)
AS
BEGIN
  SELECT N_ID FROM VIRT_NEW_IDS(1) INTO :N_ID;
  SUSPEND;
END^

/* Legend numbering.
   Every working row gets its own position number 1, 2, 3, ... (rows are never merged, also
   not when two rows carry the same article: each row is one line of the specification).
   Order: rows whose type is in GLOBAL_ITEM_TYPES first, by the item group's N_SORT
   (GLOBAL_ITEM_GROUPS), then the type's sort group N_SORT, then N_TYPE; terminals, bridges and
   DIN rails (types 1, 5, 10) then by rail number N_VALUE_3; then N_SORT_LOCAL and N_ID. Rows of
   unknown types (not in the specification) come last, so the specification has no gaps.
   The item group comes first because a sort group is a replacement slot of the program, not a
   position: each busbar slot is a sort group of its own, numbered after the others, and its
   rows must still be numbered with the busbars' item group, between the rails and the control
   elements.
   VC_LEGEND_NO         the number as text, at most 4 digits; a row past the 9999th gets none.
   VC_LEGEND_NO_SORT_L1 the number padded to 4 digits followed by '0000': a gland line sorts
                        right before its accessory lines, whose keys end in '0001'..'0004'.
   VC_LEGEND_NO_SORT_L2 the item type padded to 4 digits followed by the padded number:
                        orders the rows by item type, each type in legend order. */
CREATE PROCEDURE NUMBER_LEGEND_NO
RETURNS (N_SUCCESS INTEGER)
AS
DECLARE VARIABLE nRow INTEGER = 0;
DECLARE VARIABLE nId INTEGER;
DECLARE VARIABLE nType INTEGER;
DECLARE VARIABLE sNo VARCHAR(8);
DECLARE VARIABLE sKey1 VARCHAR(100);
DECLARE VARIABLE sKey2 VARCHAR(100);
DECLARE VARIABLE sOldNo VARCHAR(8);
DECLARE VARIABLE sOldKey1 VARCHAR(100);
DECLARE VARIABLE sOldKey2 VARCHAR(100);
BEGIN
  FOR SELECT V.N_ID, V.N_TYPE, V.VC_LEGEND_NO, V.VC_LEGEND_NO_SORT_L1, V.VC_LEGEND_NO_SORT_L2
      FROM   VIRT_CHOOSEN_ITEMS V
      LEFT JOIN GLOBAL_ITEM_TYPES T ON T.N_TYPE = V.N_TYPE
      LEFT JOIN GLOBAL_ITEM_GROUPS G ON G.N_ID = T.N_ITEM_GROUP_ID
      ORDER BY IIF(T.N_TYPE IS NULL, 1, 0), G.N_SORT, T.N_SORT, V.N_TYPE,
               IIF(V.N_TYPE IN (1, 5, 10), V.N_VALUE_3, 0), V.N_SORT_LOCAL, V.N_ID
      INTO :nId, :nType, :sOldNo, :sOldKey1, :sOldKey2
  DO
  BEGIN
    nRow = nRow + 1;
    IF (nRow <= 9999) THEN
      sNo = CAST(nRow AS VARCHAR(8));
    ELSE
      sNo = NULL;
    sKey1 = LPAD(:sNo, 4, '0') || '0000';
    sKey2 = LPAD(CAST(COALESCE(:nType, 0) AS VARCHAR(11)), 4, '0') || LPAD(:sNo, 4, '0');
    /* Rows whose number stays are not written again: an add or delete usually moves few
       numbers, and every write leaves a record version behind. */
    IF (sOldNo IS DISTINCT FROM sNo OR sOldKey1 IS DISTINCT FROM sKey1 OR sOldKey2 IS DISTINCT FROM sKey2) THEN
      UPDATE VIRT_CHOOSEN_ITEMS
      SET    VC_LEGEND_NO = :sNo,
             VC_LEGEND_NO_SORT_L1 = :sKey1,
             VC_LEGEND_NO_SORT_L2 = :sKey2
      WHERE  N_ID = :nId;
  END
  N_SUCCESS = 1;
  SUSPEND;
END^

/* Marker strips are item type 6; they are derived from the terminals and rebuilt after
   every change of the terminals. */
CREATE PROCEDURE DELETE_ALL_MARKERS
RETURNS (N_SUCCESS INTEGER)
AS
BEGIN
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 6;
  N_SUCCESS = 1;
  SUSPEND;
END^

/* Marker strips for the chosen terminals.
   Every terminal position needs one mark (earth terminals too: they are marked "PE");
   other rail items (terminal types 2000, 3000) need none. The marks are summed per marker
   article (ITEMS_TERMINALS.N_MARKER_ID, several terminal articles of one pitch share it);
   each article gives one row of type 6:
     N_ITEM_ID marker id, N_COUNT = strips = ceiling(marks / N_MARKS_PER_STRIP),
     N_VALUE_2 = number of marks, VEXO_CODE the marker article, N_OWNER_ID and N_VALUE_1
     the marker's maker (the terminals' maker), N_COLOR "no colour", N_SORT_LOCAL the marker
     id (the strips stand in the bill in the order of their articles).
   Terminals without a marker article in the catalogue get no marker row.
   The rows are brought up to date where they stand: a strip row that is still needed keeps its
   row and is written only when its figures change, a new marker gets a new row, and the rows of
   markers no chosen terminal needs any more go (as does a second row of one marker). After
   DELETE_ALL_MARKERS this adds every row anew. */
CREATE PROCEDURE ADD_MARKERS_BY_TERMINALS
RETURNS (N_SUCCESS INTEGER)
AS
DECLARE VARIABLE nMarker INTEGER;
DECLARE VARIABLE nMarks DOUBLE PRECISION;
DECLARE VARIABLE nStrips DOUBLE PRECISION;
DECLARE VARIABLE nPerStrip INTEGER;
DECLARE VARIABLE nOwner INTEGER;
DECLARE VARIABLE sName VARCHAR(60);
DECLARE VARIABLE sCode VARCHAR(20);
DECLARE VARIABLE nId INTEGER;
BEGIN
  DELETE FROM VIRT_CHOOSEN_ITEMS M
  WHERE  M.N_TYPE = 6
    AND  (EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS D
                  WHERE D.N_ITEM_ID = M.N_ITEM_ID AND D.N_TYPE = 6 AND D.N_ID < M.N_ID)
          OR NOT EXISTS (SELECT 1
                         FROM   VIRT_CHOOSEN_ITEMS V
                         JOIN   ITEMS_TERMINALS T ON T.N_TERMINAL_ID = V.N_ITEM_ID
                         WHERE  V.N_TYPE = 1
                           AND  V.N_COUNT > 0
                           AND  T.N_MARKER_ID = M.N_ITEM_ID
                           AND  COALESCE(T.N_TERMINAL_TYPE_ID, V.N_VALUE_2) IN (1, 2, 1000, 4000)));
  FOR SELECT T.N_MARKER_ID, SUM(V.N_COUNT)
      FROM   VIRT_CHOOSEN_ITEMS V
      JOIN   ITEMS_TERMINALS T ON T.N_TERMINAL_ID = V.N_ITEM_ID
      WHERE  V.N_TYPE = 1
        AND  V.N_COUNT > 0
        AND  T.N_MARKER_ID IS NOT NULL
        AND  COALESCE(T.N_TERMINAL_TYPE_ID, V.N_VALUE_2) IN (1, 2, 1000, 4000)
      GROUP BY T.N_MARKER_ID
      ORDER BY T.N_MARKER_ID
      INTO :nMarker, :nMarks
  DO
  BEGIN
    /* A marker missing from the catalogue leaves its figures empty, never the last marker's. */
    nPerStrip = NULL;
    nOwner = NULL;
    sName = NULL;
    sCode = NULL;
    SELECT M.N_MARKS_PER_STRIP, M.N_MANUFACTURER_ID, M.VC_NAME_ENG,
           COALESCE(M.VC_VEXO_CODE, M.VC_MANUFACTURER_CODE)
    FROM   ITEMS_TERMINAL_MARKERS M
    WHERE  M.N_MARKER_ID = :nMarker
    INTO   :nPerStrip, :nOwner, :sName, :sCode;
    nStrips = CEILING(ROUND(:nMarks, 3) / :nPerStrip);
    nId = NULL;
    SELECT FIRST 1 N_ID FROM VIRT_CHOOSEN_ITEMS
    WHERE  N_ITEM_ID = :nMarker AND N_TYPE = 6
    INTO   :nId;
    IF (nId IS NULL) THEN
    BEGIN
      SELECT N_ID FROM VIRT_NEW_ID INTO :nId;
      INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_COLOR,
                                      N_VALUE_1, N_VALUE_2, VEXO_CODE, N_OWNER_ID, N_SORT_LOCAL,
                                      B_VALUE_1, B_VALUE_2, B_VALUE_3, B_VALUE_4)
      VALUES (:nId, 6, :nMarker, :nStrips, :sName, 536870911,
              :nOwner, :nMarks, :sCode, :nOwner, :nMarker, 0, 0, 0, 0);
    END
    ELSE
      UPDATE VIRT_CHOOSEN_ITEMS
      SET    N_COUNT = :nStrips, VC_NAME = :sName, N_COLOR = 536870911, N_VALUE_1 = :nOwner,
             N_VALUE_2 = :nMarks, VEXO_CODE = :sCode, N_OWNER_ID = :nOwner, N_SORT_LOCAL = :nMarker
      WHERE  N_ID = :nId
        AND  (N_COUNT IS DISTINCT FROM :nStrips OR VC_NAME IS DISTINCT FROM :sName
              OR N_COLOR IS DISTINCT FROM 536870911 OR N_VALUE_1 IS DISTINCT FROM :nOwner
              OR N_VALUE_2 IS DISTINCT FROM :nMarks OR VEXO_CODE IS DISTINCT FROM :sCode
              OR N_OWNER_ID IS DISTINCT FROM :nOwner OR N_SORT_LOCAL IS DISTINCT FROM :nMarker);
  END
  N_SUCCESS = 1;
  SUSPEND;
END^

/* Removes the terminals of one rail number together with everything that hangs on them:
   their bridges (type 5 rows whose N_PARENT_ID is one of the terminals, and bridges of
   that rail whose terminal row is gone), the rail's DIN rail row (type 10), and then
   rebuilds the marker strips and the legend numbers. */
CREATE PROCEDURE DELETE_ALL_TERMINALS_FROM_RAIL (N_RAIL_NO INTEGER)
RETURNS (N_SUCCESS INTEGER)
AS
DECLARE VARIABLE nDummy INTEGER;
BEGIN
  DELETE FROM VIRT_CHOOSEN_ITEMS B
  WHERE  B.N_TYPE = 5
    AND  (B.N_PARENT_ID IN (SELECT T.N_ID FROM VIRT_CHOOSEN_ITEMS T
                            WHERE T.N_TYPE = 1 AND T.N_VALUE_3 = :N_RAIL_NO)
          OR (B.N_VALUE_3 = :N_RAIL_NO
              AND NOT EXISTS (SELECT 1 FROM VIRT_CHOOSEN_ITEMS P
                              WHERE P.N_ID = B.N_PARENT_ID AND P.N_TYPE = 1)));
  DELETE FROM VIRT_PLACED_BRIDGES
  WHERE  N_TERMINAL_ROW_ID IN (SELECT T.N_ID FROM VIRT_CHOOSEN_ITEMS T
                               WHERE T.N_TYPE = 1 AND T.N_VALUE_3 = :N_RAIL_NO);
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :N_RAIL_NO;
  DELETE FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 10 AND N_VALUE_3 = :N_RAIL_NO;
  SELECT N_SUCCESS FROM DELETE_ALL_MARKERS INTO :nDummy;
  SELECT N_SUCCESS FROM ADD_MARKERS_BY_TERMINALS INTO :nDummy;
  SELECT N_SUCCESS FROM NUMBER_LEGEND_NO INTO :nDummy;
  N_SUCCESS = 1;
  SUSPEND;
END^

/* Largest current per circuit of an enclosure; one row, NULL for an unknown enclosure. */
CREATE PROCEDURE GET_CURRENT_BY_BOX (VC_NAME_INT VARCHAR(20))
RETURNS (N_CURRENT DOUBLE PRECISION)
AS
BEGIN
  N_CURRENT = NULL;
  SELECT K.N_CURRENT FROM KOROBKI K WHERE K.VC_NAME_INT = :VC_NAME_INT INTO :N_CURRENT;
  SUSPEND;
END^

/* Schema drawing block of an enclosure: its own when the catalogue names one, else the
   general block of its material ("box_schema_1" .. "box_schema_5"). One row. */
CREATE PROCEDURE GET_ENCLOSURE_SCHEMA_TEMPLATE (VC_NAME_INT VARCHAR(20))
RETURNS (VC_SCHEMA_TEMPLATE VARCHAR(50))
AS
DECLARE VARIABLE nMaterial SMALLINT;
BEGIN
  VC_SCHEMA_TEMPLATE = NULL;
  SELECT K.VC_SCHEMA_TEMPLATE, K.MATERIAL FROM KOROBKI K WHERE K.VC_NAME_INT = :VC_NAME_INT
  INTO :VC_SCHEMA_TEMPLATE, :nMaterial;
  IF (VC_SCHEMA_TEMPLATE IS NULL AND nMaterial IS NOT NULL) THEN
    VC_SCHEMA_TEMPLATE = 'box_schema_' || nMaterial;
  SUSPEND;
END^

/* Do the chosen terminals suit the enclosure? One row, N_SUCCESS 1 or 0.
   Every chosen terminal row (type 1, quantity above 0, with a catalogue row) must
     - stand in the body: terminal height + profile height of its DIN type + 5 mm
       clearance <= the enclosure's inner depth (N_INTERNAL_DEPTH, else DEPTH_FULL);
     - not exceed the enclosure's largest cross-section N_MAX_SECTION (when set).
   No terminals: 1. Unknown enclosure: 0. */
CREATE PROCEDURE CHECK_TERMINALS_FOR_BOX (VC_NAME_INT VARCHAR(20))
RETURNS (N_SUCCESS INTEGER)
AS
DECLARE VARIABLE nDepth DOUBLE PRECISION;
DECLARE VARIABLE nMaxSection DOUBLE PRECISION;
DECLARE VARIABLE bFound SMALLINT = 0;
BEGIN
  N_SUCCESS = 0;
  SELECT COALESCE(K.N_INTERNAL_DEPTH, K.DEPTH_FULL), K.N_MAX_SECTION, 1
  FROM   KOROBKI K
  WHERE  K.VC_NAME_INT = :VC_NAME_INT
  INTO   :nDepth, :nMaxSection, :bFound;
  IF (bFound = 1) THEN
  BEGIN
    N_SUCCESS = 1;
    IF (EXISTS (SELECT 1
                FROM   VIRT_CHOOSEN_ITEMS V
                JOIN   ITEMS_TERMINALS T ON T.N_TERMINAL_ID = V.N_ITEM_ID
                LEFT JOIN DIN_TYPES D ON D.N_TYPE_ID = T.N_DIN_TYPE_ID
                WHERE  V.N_TYPE = 1
                  AND  V.N_COUNT > 0
                  AND  (COALESCE(T.N_HEIGHT, 0) + COALESCE(D.N_PROFILE_HEIGHT, 0) + 5 > :nDepth
                        OR (:nMaxSection IS NOT NULL AND T.N_CROSS_SECTION > :nMaxSection)))) THEN
      N_SUCCESS = 0;
  END
  SUSPEND;
END^

/* Does a name already say what kind of item it is? 1 when it holds, in any letter case, a
   word of four letters or more of the kind's name: "Push button green, 1 NO" is a
   "Push button", "Щитовой амперметр 0-20 А" a "Щитовой измерительный прибор". */
CREATE FUNCTION LEGEND_NAME_HAS_KIND (S_NAME VARCHAR(1000), S_KIND VARCHAR(200))
RETURNS SMALLINT
AS
DECLARE VARIABLE sName VARCHAR(1000);
DECLARE VARIABLE sRest VARCHAR(201);
DECLARE VARIABLE sWord VARCHAR(200);
DECLARE VARIABLE nAt INTEGER;
BEGIN
  sName = LOWER(COALESCE(S_NAME, ''));
  sRest = LOWER(REPLACE(COALESCE(S_KIND, ''), ',', ' ')) || ' ';
  nAt = POSITION(' ' IN sRest);
  WHILE (nAt > 0) DO
  BEGIN
    sWord = SUBSTRING(sRest FROM 1 FOR nAt - 1);
    sRest = SUBSTRING(sRest FROM nAt + 1);
    IF (CHAR_LENGTH(sWord) >= 4 AND POSITION(sWord IN sName) > 0) THEN
      RETURN 1;
    nAt = POSITION(' ' IN sRest);
  END
  RETURN 0;
END^

/* "<kind> <name>" as an engineer writes it in a legend: the name alone when it already names
   its kind (no "Push button Push button green"), the kind alone without a name, and a name
   that begins with a comma right after the kind ("Tag plate, Plastic, ..."). */
CREATE FUNCTION LEGEND_JOIN (S_KIND VARCHAR(200), S_NAME VARCHAR(1000))
RETURNS VARCHAR(1000)
AS
DECLARE VARIABLE sKind VARCHAR(200);
DECLARE VARIABLE sName VARCHAR(1000);
BEGIN
  sKind = TRIM(COALESCE(S_KIND, ''));
  sName = TRIM(COALESCE(S_NAME, ''));
  IF (sName = '') THEN
    RETURN sKind;
  IF (sKind = '') THEN
    RETURN sName;
  IF (sName STARTING WITH ',') THEN
    RETURN sKind || sName;
  IF (LEGEND_NAME_HAS_KIND(sName, sKind) = 1) THEN
    RETURN sName;
  RETURN sKind || ' ' || sName;
END^

/* A length or count as the legend writes it: whole numbers without a fraction, others with one
   decimal; the Russian text with a decimal comma. */
CREATE FUNCTION LEGEND_NUMBER (N_VALUE DOUBLE PRECISION, B_RUSSIAN SMALLINT)
RETURNS VARCHAR(30)
AS
DECLARE VARIABLE sText VARCHAR(30);
BEGIN
  IF (N_VALUE IS NULL) THEN
    RETURN '';
  IF (N_VALUE = TRUNC(N_VALUE)) THEN
    sText = CAST(CAST(N_VALUE AS BIGINT) AS VARCHAR(30));
  ELSE
    sText = TRIM(CAST(CAST(N_VALUE AS NUMERIC(18, 1)) AS VARCHAR(30)));
  IF (B_RUSSIAN = 1) THEN
    sText = REPLACE(sText, '.', ',');
  RETURN sText;
END^

/* Legend and specification names of a working row, in English and Russian, each written in
   its own language. Parameters: the row's catalogue id, its item type, its name twice, its
   N_VALUE_3.
   - Catalogue items are "<kind> <catalogue name>" (LEGEND_JOIN): terminals (1; earth
     terminals, end plates and end stops by their own kind, TERMINAL_KINDS), bridges (5),
     marker strips (6), glands (types with B_IS_GLAND), control elements (100..400).
   - Gland accessories (41, 42, 43, 47; the id is the gland's) by the accessory's catalogue
     description ("Brass locknut M20x1.5"), else "<kind> <thread of the gland>".
   - DIN rails (10; N_VALUE_3 the rail number) by their DIN type, with the rail's length
     (the row's N_WIDTH) when it has one.
   - Busbars (600..607; N_VALUE_3 the bar id): "<bar name> (<kind>)", bars of other makers
     with their terminal count (the row's N_VALUE_2).
   - The enclosure (25..27), the tag plates (51, 52) and the type plates (801, 802): one row
     each; the program keeps the row's name in English in VC_VALUE_4 and in Russian in
     VC_VALUE_5, used when present.
   - Every other known type: "<kind> <given name>". Unknown types keep the given name. */
CREATE PROCEDURE DRW_GET_NAME_IN_LEGEND (
    N_ITEM_ID   INTEGER,
    N_ITEM_TYPE INTEGER,
    VC_NAME_ENG VARCHAR(500),
    VC_NAME_RUS VARCHAR(500),
    N_VALUE_3   DOUBLE PRECISION)
RETURNS (
    VC_NAME_IN_LEGEND     VARCHAR(1000),
    VC_NAME_RUS_IN_LEGEND VARCHAR(1000))
AS
DECLARE VARIABLE sKindEng VARCHAR(200);
DECLARE VARIABLE sKindRus VARCHAR(200);
DECLARE VARIABLE bGland SMALLINT = 0;
DECLARE VARIABLE bKnown SMALLINT = 0;
DECLARE VARIABLE bFound SMALLINT = 0;
DECLARE VARIABLE sEng VARCHAR(1000);
DECLARE VARIABLE sRus VARCHAR(1000);
DECLARE VARIABLE sCatEng VARCHAR(1000);
DECLARE VARIABLE sCatRus VARCHAR(1000);
DECLARE VARIABLE sThread VARCHAR(100);
DECLARE VARIABLE nTerminalType INTEGER;
DECLARE VARIABLE nWidth DOUBLE PRECISION;
DECLARE VARIABLE nCount DOUBLE PRECISION;
DECLARE VARIABLE nOwner INTEGER;
BEGIN
  SELECT T.VC_NAME, T.VC_NAME_RUS, T.B_IS_GLAND, 1
  FROM   GLOBAL_ITEM_TYPES T
  WHERE  T.N_TYPE = :N_ITEM_TYPE
  INTO   :sKindEng, :sKindRus, :bGland, :bKnown;
  IF (bKnown = 0) THEN
  BEGIN
    VC_NAME_IN_LEGEND = VC_NAME_ENG;
    VC_NAME_RUS_IN_LEGEND = COALESCE(VC_NAME_RUS, VC_NAME_ENG);
    SUSPEND;
    EXIT;
  END
  sEng = TRIM(COALESCE(VC_NAME_ENG, ''));
  sRus = TRIM(COALESCE(VC_NAME_RUS, VC_NAME_ENG, ''));

  IF (N_ITEM_TYPE = 1) THEN
  BEGIN
    SELECT C.VC_NAME_ENG, C.VC_NAME_RUS, C.N_TERMINAL_TYPE_ID, 1
    FROM   ITEMS_TERMINALS C
    WHERE  C.N_TERMINAL_ID = :N_ITEM_ID
    INTO   :sCatEng, :sCatRus, :nTerminalType, :bFound;
    SELECT K.VC_NAME, K.VC_NAME_RUS
    FROM   TERMINAL_KINDS K
    WHERE  K.N_TERMINAL_TYPE_ID = :nTerminalType
    INTO   :sKindEng, :sKindRus;
  END
  ELSE IF (N_ITEM_TYPE = 5) THEN
    SELECT C.VC_NAME_ENG, C.VC_NAME_RUS, 1 FROM ITEMS_TERMINALS_BRIDGES C
    WHERE  C.N_BRIDGE_ID = :N_ITEM_ID INTO :sCatEng, :sCatRus, :bFound;
  ELSE IF (N_ITEM_TYPE = 6) THEN
    SELECT C.VC_NAME_ENG, C.VC_NAME_RUS, 1 FROM ITEMS_TERMINAL_MARKERS C
    WHERE  C.N_MARKER_ID = :N_ITEM_ID INTO :sCatEng, :sCatRus, :bFound;
  ELSE IF (N_ITEM_TYPE IN (41, 42, 43, 47)) THEN
  BEGIN
    SELECT A.VC_DESCRIPTION, A.VC_DESCRIPTION_RUS, G.RAZMER, 1
    FROM   VVODI G
    LEFT JOIN CABLE_GLANDS_ACC A
           ON A.N_ID = DECODE(:N_ITEM_TYPE, 41, G.N_SEAL_ID, 42, G.N_LOCKNUT_ID,
                                            43, G.N_EARTHTAG_ID, G.N_SERRATED_WASHER_ID)
    WHERE  G.N_ID = :N_ITEM_ID
    INTO   :sCatEng, :sCatRus, :sThread, :bFound;
    IF (TRIM(COALESCE(sCatEng, '')) = '') THEN
    BEGIN
      sCatEng = sThread;
      sCatRus = sThread;
    END
  END
  ELSE IF (N_ITEM_TYPE BETWEEN 100 AND 400) THEN
    SELECT C.VC_NAME, C.VC_NAME_RUS, 1 FROM C_COMPONENTS C
    WHERE  C.N_COMPONENT_ID = :N_ITEM_ID INTO :sCatEng, :sCatRus, :bFound;
  ELSE IF (bGland = 1) THEN
    SELECT C.VC_NAME, C.VC_NAME_RUS, 1 FROM VVODI C
    WHERE  C.N_ID = :N_ITEM_ID INTO :sCatEng, :sCatRus, :bFound;
  ELSE IF (N_ITEM_TYPE = 10) THEN
  BEGIN
    SELECT FIRST 1 V.N_WIDTH
    FROM   VIRT_CHOOSEN_ITEMS V
    WHERE  V.N_TYPE = 10 AND V.N_VALUE_3 IS NOT DISTINCT FROM :N_VALUE_3
      AND  V.VC_NAME IS NOT DISTINCT FROM :VC_NAME_ENG
    INTO   :nWidth;
    SELECT FIRST 1 D.VC_NAME_RUS FROM DIN_TYPES D WHERE D.VC_NAME = :sEng INTO :sRus;
    VC_NAME_IN_LEGEND = LEGEND_JOIN(sKindEng, sEng);
    VC_NAME_RUS_IN_LEGEND = LEGEND_JOIN(sKindRus, sRus);
    IF (nWidth > 0) THEN
    BEGIN
      VC_NAME_IN_LEGEND = VC_NAME_IN_LEGEND || ', L = ' || LEGEND_NUMBER(nWidth, 0) || ' mm';
      VC_NAME_RUS_IN_LEGEND = VC_NAME_RUS_IN_LEGEND || ', L = ' || LEGEND_NUMBER(nWidth, 1) || ' мм';
    END
    SUSPEND;
    EXIT;
  END
  ELSE IF (N_ITEM_TYPE BETWEEN 600 AND 607) THEN
  BEGIN
    SELECT FIRST 1 V.N_VALUE_2, V.N_OWNER_ID
    FROM   VIRT_CHOOSEN_ITEMS V
    WHERE  V.N_TYPE = :N_ITEM_TYPE
    INTO   :nCount, :nOwner;
    SELECT B.VC_NAME, B.VC_NAME_RUS, 1 FROM BUSES B
    WHERE  B.N_BUS_ID = :N_VALUE_3 INTO :sCatEng, :sCatRus, :bFound;
    IF (bFound = 1) THEN
    BEGIN
      sEng = sCatEng;
      sRus = COALESCE(sCatRus, sCatEng);
      IF (COALESCE(nOwner, 10000) <> 10000 AND nCount > 0) THEN
      BEGIN
        sEng = sEng || ', terminals: ' || LEGEND_NUMBER(nCount, 0);
        sRus = sRus || ', клемм: ' || LEGEND_NUMBER(nCount, 1);
      END
    END
    VC_NAME_IN_LEGEND = IIF(sEng = '', sKindEng, sEng || ' (' || sKindEng || ')');
    VC_NAME_RUS_IN_LEGEND = IIF(sRus = '', sKindRus, sRus || ' (' || sKindRus || ')');
    SUSPEND;
    EXIT;
  END
  ELSE IF (N_ITEM_TYPE IN (25, 26, 27, 51, 52, 801, 802)) THEN
  BEGIN
    SELECT FIRST 1 V.VC_VALUE_4, V.VC_VALUE_5
    FROM   VIRT_CHOOSEN_ITEMS V
    WHERE  V.N_TYPE = :N_ITEM_TYPE
    INTO   :sCatEng, :sCatRus;
    IF (TRIM(COALESCE(sCatEng, '')) <> '') THEN
      sEng = sCatEng;
    IF (TRIM(COALESCE(sCatRus, '')) <> '') THEN
      sRus = sCatRus;
  END

  IF (bFound = 1 AND TRIM(COALESCE(sCatEng, '')) <> '') THEN
  BEGIN
    sEng = sCatEng;
    sRus = COALESCE(NULLIF(TRIM(sCatRus), ''), sCatEng);
  END
  VC_NAME_IN_LEGEND = LEGEND_JOIN(sKindEng, sEng);
  VC_NAME_RUS_IN_LEGEND = LEGEND_JOIN(sKindRus, sRus);
  SUSPEND;
END^

/* Message text and caption in both languages; one row, empty texts for an unknown id. */
CREATE PROCEDURE GET_TEXT_MESSAGE (N_ID INTEGER)
RETURNS (
    VC_TEXT_RUS    VARCHAR(1000),
    VC_TEXT_ENG    VARCHAR(1000),
    VC_CAPTION_RUS VARCHAR(200),
    VC_CAPTION_ENG VARCHAR(200))
AS
BEGIN
  VC_TEXT_RUS = '';
  VC_TEXT_ENG = '';
  VC_CAPTION_RUS = '';
  VC_CAPTION_ENG = '';
  SELECT COALESCE(M.VC_TEXT_RUS, ''), COALESCE(M.VC_TEXT_ENG, ''),
         COALESCE(M.VC_CAPTION_RUS, ''), COALESCE(M.VC_CAPTION_ENG, '')
  FROM   TEXT_MESSAGES M
  WHERE  M.N_ID = :N_ID
  INTO   :VC_TEXT_RUS, :VC_TEXT_ENG, :VC_CAPTION_RUS, :VC_CAPTION_ENG;
  SUSPEND;
END^

/* Interface text of a field for an item, in both languages; one row. The item's own text
   wins; else the field's general text (N_ITEM_ID NULL); else empty texts. */
CREATE PROCEDURE GET_GUI_TEXT (VC_FIELD VARCHAR(63), N_ITEM_ID INTEGER)
RETURNS (
    VC_TEXT_RUS VARCHAR(2000),
    VC_TEXT_ENG VARCHAR(2000))
AS
DECLARE VARIABLE bFound SMALLINT = 0;
BEGIN
  VC_TEXT_RUS = '';
  VC_TEXT_ENG = '';
  SELECT COALESCE(G.VC_TEXT_RUS, ''), COALESCE(G.VC_TEXT_ENG, ''), 1
  FROM   GUI_TEXTS G
  WHERE  G.VC_FIELD = :VC_FIELD AND G.N_ITEM_ID = :N_ITEM_ID
  INTO   :VC_TEXT_RUS, :VC_TEXT_ENG, :bFound;
  IF (bFound = 0) THEN
    SELECT COALESCE(G.VC_TEXT_RUS, ''), COALESCE(G.VC_TEXT_ENG, '')
    FROM   GUI_TEXTS G
    WHERE  G.VC_FIELD = :VC_FIELD AND G.N_ITEM_ID IS NULL
    INTO   :VC_TEXT_RUS, :VC_TEXT_ENG;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
