/* The heat check's figures: every terminal that carries current has a loss and a clamping range
   the conductor table knows, every bar and enclosure its figures, and the conductor table the
   cable standard's values in the order the sizes give. */

SET TERM ^ ;

/* terminals: rated current, loss and the largest conductor, found in the conductor table */
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID IN (1, 2)
              AND (N_CURRENT IS NULL OR N_CURRENT <= 0 OR N_POWER_LOSS IS NULL OR N_POWER_LOSS <= 0))) THEN
    EXCEPTION E_CHECK 'a current-carrying terminal has no rated current or loss';
  IF (EXISTS (SELECT 1 FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID IN (1, 2)
              AND (N_SECTION_MAX IS NULL OR N_SECTION_MAX < N_CROSS_SECTION))) THEN
    EXCEPTION E_CHECK 'a terminal clamps less than its own cross-section';
  IF (EXISTS (SELECT 1 FROM ITEMS_TERMINALS T WHERE T.N_TERMINAL_TYPE_ID IN (1, 2)
              AND NOT EXISTS (SELECT 1 FROM CONDUCTORS C WHERE C.N_SECTION = T.N_SECTION_MAX AND C.N_CLASS = 5))) THEN
    EXCEPTION E_CHECK 'a terminal''s largest conductor is not in the conductor table';
  /* the sample's 2.5 mm2 terminal: 0.576 W at 24 A is 1 mOhm */
  IF ((SELECT N_POWER_LOSS / (N_CURRENT * N_CURRENT) FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = 10)
      NOT BETWEEN 0.00099999 AND 0.00100001) THEN
    EXCEPTION E_CHECK 'AK 2.5: its resistance is not 1 mOhm';
END^

/* bars: every bar a rated current, a loss and a clamp */
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM BUSES WHERE N_PARENT_ID IS NULL
              AND (COALESCE(N_CURRENT, 0) <= 0 OR COALESCE(N_POWER_LOSS, 0) <= 0 OR COALESCE(N_SECTION_MAX, 0) <= 0))) THEN
    EXCEPTION E_CHECK 'a bar has no rated current, loss or clamp';
END^

/* enclosures: four limits above 0, each hotter class allowing more, growing with the surface */
EXECUTE BLOCK AS
DECLARE nRows INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM KOROBKI WHERE NOT (N_POWER_T6 > 0 AND N_POWER_T6 < N_POWER_T5
              AND N_POWER_T5 < N_POWER_T4 AND N_POWER_T4 < N_POWER_T3))) THEN
    EXCEPTION E_CHECK 'an enclosure lacks a class limit or a hotter class allows less';
  SELECT COUNT(*) FROM KOROBKI A JOIN KOROBKI B ON A.MATERIAL = B.MATERIAL
      AND A.HEIGHT >= B.HEIGHT AND A.WIDTH >= B.WIDTH AND A.DEPTH_FULL >= B.DEPTH_FULL
      AND A.N_POWER_T6 < B.N_POWER_T6 INTO :nRows;
  IF (nRows > 0) THEN EXCEPTION E_CHECK 'a larger enclosure of the same material allows less';
END^

/* conductors: 19 sizes in each of the four classes; resistance falls as the size grows; a
   flexible conductor is never clearly below a stranded one; two figures of the standard */
EXECUTE BLOCK AS
DECLARE nRows INTEGER;
BEGIN
  SELECT COUNT(*) FROM CONDUCTORS INTO :nRows;
  IF (nRows <> 76) THEN EXCEPTION E_CHECK 'conductor table: ' || nRows || ' rows, not 76';
  IF (EXISTS (SELECT 1 FROM CONDUCTORS A JOIN CONDUCTORS B ON A.N_CLASS = B.N_CLASS
              AND A.N_SECTION < B.N_SECTION AND A.N_RESISTANCE_20 <= B.N_RESISTANCE_20)) THEN
    EXCEPTION E_CHECK 'conductor table: a larger size has no lower resistance';
  /* the standard's flexible 50 mm2 (0.386) is the one size a hair below the stranded (0.387) */
  IF (EXISTS (SELECT 1 FROM CONDUCTORS F JOIN CONDUCTORS S ON F.N_SECTION = S.N_SECTION
              AND F.N_CLASS = 5 AND S.N_CLASS = 2 AND F.N_RESISTANCE_20 < 0.99 * S.N_RESISTANCE_20)) THEN
    EXCEPTION E_CHECK 'conductor table: a flexible conductor well below the stranded one';
  IF ((SELECT N_RESISTANCE_20 FROM CONDUCTORS WHERE N_SECTION = 2.5 AND N_CLASS = 5) <> 7.98
      OR (SELECT N_RESISTANCE_20 FROM CONDUCTORS WHERE N_SECTION = 4 AND N_CLASS = 1) <> 4.61) THEN
    EXCEPTION E_CHECK 'conductor table: 2.5 mm2 class 5 or 4 mm2 class 1 is not the standard''s';
END^

SET TERM ; ^
