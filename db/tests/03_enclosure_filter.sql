/* The enclosure list statement as the enclosure filter builds it (the widest rail decides the width), with terminals on two
   rails, over several material, plate and busbar choices; the enclosure procedures. */

INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID)
VALUES (1, 1, 10, 10, 'AK 2.5 grey', 1, 1, 10, 5.2, 2.5, 2);
INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_VALUE_2, N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID)
VALUES (2, 1, 12, 6, 'AK 4 grey', 1, 2, 10, 6.2, 4, 2);
COMMIT;

/* stainless steel without flange, terminals, no busbar: the statement as it is sent */
SELECT '35.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 1
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth;


SET TERM ^ ;

/* terminals on rails 1 (52 mm) and 2: the smallest stainless body of height >= 184 comes first */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(100);
BEGIN
  SELECT FIRST 1 VC_NAME FROM (
SELECT '35.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 1
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth
  ) INTO :s;
  IF (s IS DISTINCT FROM '35.200.200.120') THEN EXCEPTION E_CHECK 'first enclosure is ' || COALESCE(s, 'NULL');
  SELECT COUNT(*) FROM (
SELECT '35.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 1
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth
  ) WHERE HEIGHT < 184 OR WIDTH < 92 OR MAX_CURRENT IS NULL OR VC_SCHEMA_TEMPLATE IS NULL INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'enclosures too small or without current listed';
END^

/* polyester, continuity plate on sides A-C, shallow bodies refused for TH 35 terminals */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(100);
BEGIN
  SELECT COUNT(*) FROM (
SELECT '06.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND NOT(VC_OFFSHORE_PLATE_2 IS NULL) 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 4
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth
  ) INTO :n;
  IF (n = 0) THEN EXCEPTION E_CHECK 'no polyester enclosure with a two-side plate';
  SELECT COUNT(*) FROM (
SELECT '06.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND NOT(VC_OFFSHORE_PLATE_2 IS NULL) 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 4
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth
  ) WHERE IS_OFFSHORE_2 = 0 OR VC_NAME NOT STARTING WITH '06.' INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'enclosure without two-side plate listed';
  SELECT N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX('BX4-080125055') INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'TH 35 terminals accepted in a 55 mm deep body';
  SELECT N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX('BX1-300400150') INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'terminals refused in a 150 mm deep body';
  SELECT COUNT(*) FROM CHECK_TERMINALS_FOR_BOX('NO-SUCH-BOX') WHERE N_SUCCESS = 0 INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'unknown enclosure must give one row with 0';
END^

/* busbar of side A: only bodies with that bar's holes */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(100);
BEGIN
  SELECT COUNT(*), SUM(IIF(N_BUS_ID = 4, 0, 1)) FROM (
SELECT '35.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND WIDTH - 40 >= (select max(S) from (select sum(n_total_width) as S from V_choosen_terminals group by n_din_no)) 
 AND HEIGHT - 40 >= (select sum(N) - 50
 FROM ( select max(n_terminal_length) + 50 as N, n_din_no
 FROM V_choosen_terminals 
 GROUP BY N_DIN_NO)) 
 AND 1 in (select N_SUCCESS FROM CHECK_TERMINALS_FOR_BOX(VC_NAME_INT)) 
 AND N_BUS_ID = 4 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 1
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
ORDER BY height*width*depth
  ) INTO :n, :s;
  IF (n = 0 OR s <> '0') THEN EXCEPTION E_CHECK 'busbar filter wrong';
END^

/* aluminium control station without terminals: full depth at least 90, material schema fallback */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(100);
BEGIN
  SELECT COUNT(*) FROM (
SELECT '05.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 5
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
 AND DEPTH_FULL >= 90
ORDER BY height*width*depth
  ) WHERE DEPTH_FULL < 90 INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'shallow body listed for a control station';
  SELECT FIRST 1 VC_SCHEMA_TEMPLATE FROM (
SELECT '05.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 5
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
 AND DEPTH_FULL >= 90
ORDER BY height*width*depth
  ) INTO :s;
  IF (s IS DISTINCT FROM 'box_schema_5') THEN EXCEPTION E_CHECK 'schema template fallback: ' || COALESCE(s, 'NULL');
  SELECT COUNT(*) FROM (
SELECT '05.' || VC_NAME as VC_NAME, (select n_current from get_Current_by_box(vc_name_int)) as MAX_CURRENT, N_POWER_EX
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth as int) as varchar(8)) as VC_SIZES 
, CAST(cast(height as int) as varchar(8)) ||' x ' || CAST(cast(width as int) as varchar(8))||' x '||CAST(cast(depth_full as int) as varchar(8)) as VC_SIZESFULL
, coalesce(height,0) as height, coalesce(WIDTH,0) as width, coalesce(DEPTH,0) as depth, coalesce(DEPTH_FULL,0) as depth_full 
, coalesce(A_PRITUPLENIE,0) as a_prituplenie, coalesce(A_TOP,0) as a_top, coalesce(A_LEFT,0) as a_left, coalesce(A_RIGHT,0) as a_right, coalesce(A_D_LEFT,0) as a_d_left, coalesce(A_D_WIDTH,0) as a_d_width, coalesce(B_PRITUPLENIE,0) as b_prituplenie, coalesce(B_TOP,0) as b_top, coalesce(B_LEFT,0) as b_left, coalesce(B_RIGHT,0) as b_right, coalesce(B_D_LEFT,0) as b_d_left, coalesce(B_D_WIDTH,0) as b_d_width, coalesce(C_PRITUPLENIE,0) as c_prituplenie, coalesce(C_TOP,0) as c_top, coalesce(C_LEFT,0) as c_left, coalesce(C_RIGHT,0) as c_right, coalesce(C_D_LEFT,0) as c_d_left, coalesce(C_D_WIDTH,0) as c_d_Width, coalesce(D_PRITUPLENIE,0) as d_prituplenie, coalesce(D_TOP,0) as d_top, coalesce(D_LEFT,0) as d_left, coalesce(D_RIGHT,0) as d_right, coalesce(D_D_LEFT,0) as d_d_left, coalesce(D_D_WIDTH,0) as d_d_width, N_BUS_ID, N_SECOND_HOLE_POS, 
 VC_OFFSHORE_PLATE, VC_OFFSHORE_PLATE_2, VC_OFFSHORE_PLATE_3, VC_OFFSHORE_PLATE_4, VC_MOUNTING_PLATE,  (SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE(VC_NAME_INT)) as VC_SCHEMA_TEMPLATE, MATERIAL, N_INTERNAL_WIDTH, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1, IIF(VC_OFFSHORE_PLATE is null, 0, 1) AS IS_OFFSHORE_1_VISUAL,IIF(VC_OFFSHORE_PLATE_2 is null, 0, 1) AS IS_OFFSHORE_2, IIF(VC_OFFSHORE_PLATE_3 is null, 0, 1) AS IS_OFFSHORE_3, IIF(VC_OFFSHORE_PLATE_4 is null, 0, 1) AS IS_OFFSHORE_4,  IIF(VC_OFFSHORE_PLATE is null, 'N', 'Y') AS IS_C_OFFSHORE_1, VC_NAME_INT, N_DIN_RAIL_WIDTH FROM V_KOROBKI WHERE 1=1 
 AND HEIGHT - 0 >= 0 
 AND MATERIAL = 5
 AND height >= 100
 AND ((width >= 90 AND NOT MATERIAL IN (2,3)) OR (WIDTH >=140 AND MATERIAL IN (2,3)))
 AND DEPTH_FULL >= 90
ORDER BY height*width*depth
  ) WHERE VC_NAME_INT = 'BX1-150300090' INTO :n;
  IF (n <> 0) THEN EXCEPTION E_CHECK 'withdrawn enclosure listed';
END^

/* enclosure procedures */
EXECUTE BLOCK AS
DECLARE n INTEGER;
DECLARE s VARCHAR(100);
BEGIN
  SELECT n_current FROM get_Current_by_box('BX1-200200120') INTO :n;
  IF (n IS NULL OR n <= 0) THEN EXCEPTION E_CHECK 'no current for an enclosure';
  SELECT COUNT(*) FROM get_Current_by_box('NO-SUCH-BOX') INTO :n;
  IF (n <> 1) THEN EXCEPTION E_CHECK 'get_Current_by_box must return one row';
  SELECT VC_SCHEMA_TEMPLATE FROM GET_ENCLOSURE_SCHEMA_TEMPLATE('BX1-200200120') INTO :s;
  IF (s <> 'SCH_BX1_200200120') THEN EXCEPTION E_CHECK 'schema template of an enclosure wrong';
END^

SET TERM ; ^
