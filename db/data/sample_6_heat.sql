/* Sample catalogue: the heat check's figures (invented, of the size makers give).

   Terminals: a contact resistance by size (1.4 mOhm for 1.5 mm2 down to 0.12 mOhm for 70 mm2;
   fuse and disconnect terminals, type 2, two and a half times that) gives the loss at the rated
   current, P = I^2 x R, to the milliwatt; each clamps conductors one size above its own.
   Bars: the own-make bars' terminals are 10 mm2 clamps of 57 A, the modular bars' 6 mm2 of 41 A.
   Enclosures: the power that keeps each class at 40 degC grows with the outer surface A (m2,
   lid included) and with the room the class leaves, T_lim - 40 K (40, 55, 85 and 150 K for T6
   to T3): P = A x c x (T_lim - 40), c = 1.75 W/(m2 K) stainless steel, 1.225 polyester,
   2.1 aluminium, rounded to 0.1 W. */

UPDATE ITEMS_TERMINALS SET N_SECTION_MAX = CASE
        WHEN N_CROSS_SECTION <= 1.5 THEN 2.5 WHEN N_CROSS_SECTION <= 2.5 THEN 4
        WHEN N_CROSS_SECTION <= 4 THEN 6 WHEN N_CROSS_SECTION <= 6 THEN 10
        WHEN N_CROSS_SECTION <= 10 THEN 16 WHEN N_CROSS_SECTION <= 16 THEN 25
        WHEN N_CROSS_SECTION <= 35 THEN 50 ELSE 95 END
    WHERE N_CROSS_SECTION > 0;

UPDATE ITEMS_TERMINALS SET N_POWER_LOSS = ROUND(N_CURRENT * N_CURRENT * CASE
        WHEN N_CROSS_SECTION <= 1.5 THEN 0.0014 WHEN N_CROSS_SECTION <= 2.5 THEN 0.001
        WHEN N_CROSS_SECTION <= 4 THEN 0.00075 WHEN N_CROSS_SECTION <= 6 THEN 0.0006
        WHEN N_CROSS_SECTION <= 10 THEN 0.0004 WHEN N_CROSS_SECTION <= 16 THEN 0.0003
        WHEN N_CROSS_SECTION <= 35 THEN 0.0002 ELSE 0.00012 END
        * IIF(N_TERMINAL_TYPE_ID = 2, 2.5, 1), 3)
    WHERE N_TERMINAL_TYPE_ID IN (1, 2) AND N_CURRENT > 0 AND N_CROSS_SECTION > 0;

UPDATE BUSES SET N_CURRENT = 57, N_POWER_LOSS = 1.3, N_SECTION_MAX = 10
    WHERE N_PARENT_ID IS NULL AND N_OWNER_ID = 10000;
UPDATE BUSES SET N_CURRENT = 41, N_POWER_LOSS = 1.009, N_SECTION_MAX = 6
    WHERE N_PARENT_ID IS NULL AND N_OWNER_ID <> 10000;

UPDATE KOROBKI SET
    N_POWER_T6 = ROUND(2 * (HEIGHT * WIDTH + HEIGHT * DEPTH_FULL + WIDTH * DEPTH_FULL) / 1e6
                       * IIF(MATERIAL <= 3, 1.75, IIF(MATERIAL = 4, 1.225, 2.1)) * 40, 1),
    N_POWER_T5 = ROUND(2 * (HEIGHT * WIDTH + HEIGHT * DEPTH_FULL + WIDTH * DEPTH_FULL) / 1e6
                       * IIF(MATERIAL <= 3, 1.75, IIF(MATERIAL = 4, 1.225, 2.1)) * 55, 1),
    N_POWER_T4 = ROUND(2 * (HEIGHT * WIDTH + HEIGHT * DEPTH_FULL + WIDTH * DEPTH_FULL) / 1e6
                       * IIF(MATERIAL <= 3, 1.75, IIF(MATERIAL = 4, 1.225, 2.1)) * 85, 1),
    N_POWER_T3 = ROUND(2 * (HEIGHT * WIDTH + HEIGHT * DEPTH_FULL + WIDTH * DEPTH_FULL) / 1e6
                       * IIF(MATERIAL <= 3, 1.75, IIF(MATERIAL = 4, 1.225, 2.1)) * 150, 1);

COMMIT;
