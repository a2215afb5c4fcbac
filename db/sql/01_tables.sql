/* Catalogue tables and the working table of the current configuration.

   Id ranges. The specification statement links a working row to its catalogue gland by
   N_ITEM_ID alone (no item type in the join), so every catalogue whose ids end up in
   VIRT_CHOOSEN_ITEMS.N_ITEM_ID owns a disjoint id range; the CHECK constraints below keep
   a terminal, bridge, marker or control element from ever being mistaken for a gland:
     ITEMS_TERMINALS          1 ..  199999
     ITEMS_TERMINALS_BRIDGES  200000 .. 299999
     C_COMPONENTS             300000 .. 399999
     VVODI (glands)           400000 .. 499999
     ITEMS_TERMINAL_MARKERS   500000 .. 599999
   Article codes that the program copies into VIRT_CHOOSEN_ITEMS.VEXO_CODE are at most
   20 characters long (the column's width). */

/* ---------------------------------------------------------------- reference tables */

CREATE TABLE OWNERS (
    N_OWNER_ID      INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(25) NOT NULL,
    VC_NAME_RUS     VARCHAR(100),
    VC_COUNTRY      VARCHAR(50)
);

CREATE TABLE GLOBAL_ITEM_GROUPS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(100) NOT NULL,
    VC_NAME_RUS     VARCHAR(100) NOT NULL,
    /* Spaced by 10: the grouped bill gives the four gland accessory lines N_SORT + 1..4. */
    N_SORT          INTEGER NOT NULL
);

CREATE TABLE GLOBAL_ITEM_TYPES (
    N_TYPE          INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(100) NOT NULL,
    VC_NAME_RUS     VARCHAR(100) NOT NULL,
    /* Sort group. Group 0 is never used: the program replaces "a row of sort group 0"
       when it writes tag plates and options, which must match nothing but unknown types.
       Group 3 is never used either: the program writes a busbar with key 3, and each busbar
       slot (600-607) is a group of its own, so one slot's bar never replaces another's. */
    N_SORT          INTEGER NOT NULL CONSTRAINT CHK_ITEM_TYPE_SORT CHECK (N_SORT > 0),
    N_ITEM_GROUP_ID INTEGER NOT NULL REFERENCES GLOBAL_ITEM_GROUPS (N_ID),
    /* 1 for the item types of cable glands (the rows V_CHOOSEN_GLANDS shows) */
    B_IS_GLAND      SMALLINT DEFAULT 0 NOT NULL
);

CREATE TABLE GLOBAL_REF (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(500),
    VC_NAME_RUS     VARCHAR(500),
    N_TYPE_ID       INTEGER
);
CREATE INDEX IX_GLOBAL_REF_TYPE ON GLOBAL_REF (N_TYPE_ID);

CREATE TABLE TEXT_MESSAGES (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_TEXT_RUS     VARCHAR(1000),
    VC_TEXT_ENG     VARCHAR(1000),
    VC_CAPTION_RUS  VARCHAR(200),
    VC_CAPTION_ENG  VARCHAR(200)
);

CREATE TABLE GUI_TEXTS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_FIELD        VARCHAR(63) NOT NULL,
    /* NULL: the text for every item that has no text of its own */
    N_ITEM_ID       INTEGER,
    VC_TEXT_RUS     VARCHAR(2000),
    VC_TEXT_ENG     VARCHAR(2000),
    CONSTRAINT UQ_GUI_TEXTS UNIQUE (VC_FIELD, N_ITEM_ID)
);

CREATE TABLE RAL_COLORS (
    N_COLOR_ID      INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(30) NOT NULL,
    VC_NAME_RUS     VARCHAR(60),
    VC_NAME_ENG     VARCHAR(60),
    VC_NAME_DE      VARCHAR(60),
    R               SMALLINT NOT NULL,
    G               SMALLINT NOT NULL,
    B               SMALLINT NOT NULL
);

CREATE TABLE DRW_BLOCK_FIELDS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_BLOCK_NAME   VARCHAR(50) NOT NULL,
    VC_FIELD        VARCHAR(50) NOT NULL,
    N_COORD_X       DOUBLE PRECISION,
    N_COORD_Y       DOUBLE PRECISION,
    N_POSITION      INTEGER,
    N_FONT_COLOR    INTEGER,
    N_FONT_HEIGHT   DOUBLE PRECISION,
    N_ALIGN         INTEGER,
    N_WRAP_WIDTH    INTEGER,
    VC_TEXT_STYLE   VARCHAR(50),
    CONSTRAINT UQ_DRW_BLOCK_FIELDS UNIQUE (VC_BLOCK_NAME, VC_FIELD)
);

/* ---------------------------------------------------------------- DIN rails */

CREATE TABLE DIN_TYPES (
    N_TYPE_ID             INTEGER NOT NULL PRIMARY KEY,
    VC_NAME               VARCHAR(10) NOT NULL,
    VC_NAME_RUS           VARCHAR(50),
    VEXO_CODE             VARCHAR(20),
    N_DEFAULT_DIN_RAIL_ID INTEGER,
    /* height of the profile above the mounting surface, mm */
    N_PROFILE_HEIGHT      DOUBLE PRECISION
);

CREATE TABLE DIN_RAILS_MATERIALS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    VC_NAME         VARCHAR(50) NOT NULL,
    VC_NAME_RUS     VARCHAR(50)
);

CREATE TABLE DIN_RAILS (
    N_ID                 INTEGER NOT NULL PRIMARY KEY,
    N_DIN_RAIL_TYPE_ID   INTEGER NOT NULL,
    N_MANUFACTURER_ID    INTEGER REFERENCES OWNERS (N_OWNER_ID),
    VC_MANUFACTURER_NAME VARCHAR(25),
    VC_PROFILE           VARCHAR(50),
    N_MATERIAL_ID        INTEGER REFERENCES DIN_RAILS_MATERIALS (N_ID),
    N_CROSS_SECTION      DOUBLE PRECISION,
    VC_MANUFACTURER_CODE VARCHAR(50),
    VC_VEXO_CODE         VARCHAR(20),
    VC_DIN_RAIL          VARCHAR(100),
    /* the name in the Russian interface */
    VC_DIN_RAIL_RUS      VARCHAR(100),
    N_OWNER_ID           COMPUTED BY (N_MANUFACTURER_ID)
);

CREATE TABLE DIN_RAILS_TEMPLATES (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    N_DIN_RAIL_ID   INTEGER REFERENCES DIN_RAILS (N_ID),
    N_DIN_RAIL_NO   INTEGER NOT NULL CONSTRAINT UQ_DIN_RAIL_NO UNIQUE
);

/* ---------------------------------------------------------------- terminals */

CREATE TABLE ITEMS_TERMINAL_MARKERS (
    N_MARKER_ID          INTEGER NOT NULL PRIMARY KEY
                         CONSTRAINT CHK_MARKER_ID_RANGE CHECK (N_MARKER_ID BETWEEN 500000 AND 599999),
    N_MANUFACTURER_ID    INTEGER REFERENCES OWNERS (N_OWNER_ID),
    VC_NAME_ENG          VARCHAR(60) NOT NULL,
    VC_NAME_RUS          VARCHAR(200),
    VC_MANUFACTURER_CODE VARCHAR(20),
    VC_VEXO_CODE         VARCHAR(20),
    N_PITCH              DOUBLE PRECISION,
    N_MARKS_PER_STRIP    INTEGER DEFAULT 10 NOT NULL CHECK (N_MARKS_PER_STRIP > 0)
);

CREATE TABLE ITEMS_TERMINALS (
    N_TERMINAL_ID        INTEGER NOT NULL PRIMARY KEY
                         CONSTRAINT CHK_TERMINAL_ID_RANGE CHECK (N_TERMINAL_ID BETWEEN 1 AND 199999),
    /* tree: group rows have no terminal type and no parent or a group as parent */
    N_PARENT_ID          INTEGER,
    /* NULL or 1: offered; 0: withdrawn */
    C_ACTIVE             SMALLINT,
    N_MANUFACTURER_ID    INTEGER REFERENCES OWNERS (N_OWNER_ID),
    VC_NAME_ENG          VARCHAR(25),
    VC_NAME_RUS          VARCHAR(500),
    N_CURRENT            DOUBLE PRECISION,
    N_CROSS_SECTION      DOUBLE PRECISION,
    N_VOLTAGE            INTEGER,
    N_DIN_TYPE_ID        INTEGER,
    N_WIDTH              DOUBLE PRECISION,
    N_HEIGHT             DOUBLE PRECISION,
    /* length across the rail */
    N_LENGTH             DOUBLE PRECISION,
    VC_IMG_TEMPLATE      VARCHAR(100),
    VC_VEXO_CODE         VARCHAR(20),
    VC_SCHEMA_TEMPLATE   VARCHAR(50),
    VC_MANUFACTURER_CODE VARCHAR(50),
    VC_OWNER_CODE        VARCHAR(30),
    B_ATEX               SMALLINT,
    B_TRTS               SMALLINT,
    B_IEC                SMALLINT,
    /* 1, 2 terminals; 1000, 4000 earth terminals; 2000, 3000 other rail items */
    N_TERMINAL_TYPE_ID   INTEGER,
    N_GLOBAL_TYPE_ID     INTEGER,
    N_MARKER_ID          INTEGER REFERENCES ITEMS_TERMINAL_MARKERS (N_MARKER_ID)
);
CREATE INDEX IX_TERMINALS_PARENT ON ITEMS_TERMINALS (N_PARENT_ID);

/* Rail profiles a terminal fits: N_DIN_RAIL_ID is a DIN type code 1..4, or 100 for any. */
CREATE TABLE KL_DIN_RAILS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    N_TERMINAL_ID   INTEGER NOT NULL REFERENCES ITEMS_TERMINALS (N_TERMINAL_ID),
    N_DIN_RAIL_ID   INTEGER NOT NULL
);
CREATE INDEX IX_KL_DIN_RAILS_TERMINAL ON KL_DIN_RAILS (N_TERMINAL_ID);

CREATE TABLE ITEMS_TERMINALS_BRIDGES (
    N_BRIDGE_ID           INTEGER NOT NULL PRIMARY KEY
                          CONSTRAINT CHK_BRIDGE_ID_RANGE CHECK (N_BRIDGE_ID BETWEEN 200000 AND 299999),
    VC_NAME_ENG           VARCHAR(50),
    VC_NAME_RUS           VARCHAR(500),
    N_NUMBER_OF_POSITIONS INTEGER,
    N_PITCH               DOUBLE PRECISION,
    N_LENGTH              DOUBLE PRECISION,
    N_WIDTH               DOUBLE PRECISION,
    N_HEIGHT              DOUBLE PRECISION,
    N_CURRENT             DOUBLE PRECISION,
    VC_MANUFACTURER_CODE  VARCHAR(20),
    VC_VEXO_CODE          VARCHAR(20),
    N_MANUFACTURER_ID     INTEGER REFERENCES OWNERS (N_OWNER_ID),
    B_CAN_BE_CUT_OFF      SMALLINT
);

CREATE TABLE ITEMS_TERMINALS_BRIDGES_BONDS (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    N_BRIDGE_ID     INTEGER NOT NULL REFERENCES ITEMS_TERMINALS_BRIDGES (N_BRIDGE_ID),
    N_TERMINAL_ID   INTEGER NOT NULL REFERENCES ITEMS_TERMINALS (N_TERMINAL_ID)
);
CREATE INDEX IX_BONDS_TERMINAL ON ITEMS_TERMINALS_BRIDGES_BONDS (N_TERMINAL_ID);

/* PE and screen busbars. A top-level row is a bar; its children are spare parts. A bar
   whose N_TERMINAL_COUNT is 0 is modular: the user sets the terminal count. */
CREATE TABLE BUSES (
    N_BUS_ID          INTEGER NOT NULL PRIMARY KEY,
    N_PARENT_ID       INTEGER REFERENCES BUSES (N_BUS_ID),
    N_HAS_CHILD       SMALLINT DEFAULT 0,
    VC_NAME           VARCHAR(100) NOT NULL,
    VC_NAME_RUS       VARCHAR(200),
    VC_VEXO_CODE      VARCHAR(20),
    /* the bar article under the working-set column name as well */
    VEXO_CODE         COMPUTED BY (VC_VEXO_CODE),
    N_TERMINAL_COUNT  INTEGER,
    N_TERMINAL_WIDTH  DOUBLE PRECISION,
    N_SPACE_WIDTH     DOUBLE PRECISION,
    N_BUS_WIDTH       DOUBLE PRECISION,
    N_CAN_BE_ISOLATED SMALLINT,
    N_OWNER_ID        INTEGER REFERENCES OWNERS (N_OWNER_ID)
);

/* ---------------------------------------------------------------- glands */

/* Gland accessories: seal 41, locknut 42, earth tag 43, serrated washer 47. */
CREATE TABLE CABLE_GLANDS_ACC (
    N_ID               INTEGER NOT NULL PRIMARY KEY,
    N_TYPE             INTEGER NOT NULL CHECK (N_TYPE IN (41, 42, 43, 47)),
    VC_NAME            VARCHAR(20) NOT NULL,
    VC_DESCRIPTION     VARCHAR(200),
    VC_DESCRIPTION_RUS VARCHAR(200),
    VC_THREAD          VARCHAR(20),
    VC_SCHEMA_TEMPLATE VARCHAR(50),
    N_THICKNESS        DOUBLE PRECISION,
    N_MANUFACTURER_ID  INTEGER REFERENCES OWNERS (N_OWNER_ID)
);

/* Cable glands, plugs and earth bolts; a tree by KABEL, group rows have N_TYPE 0 or NULL. */
CREATE TABLE VVODI (
    N_ID                 INTEGER NOT NULL PRIMARY KEY
                         CONSTRAINT CHK_GLAND_ID_RANGE CHECK (N_ID BETWEEN 400000 AND 499999),
    KABEL                INTEGER,
    C_ACTIVE             SMALLINT,
    N_TYPE               INTEGER,
    VC_NAME              VARCHAR(100),
    VC_NAME_RUS          VARCHAR(200),
    MANUFACTURER         INTEGER REFERENCES OWNERS (N_OWNER_ID),
    RAZMER               VARCHAR(20),
    N_THREAD_DIAMETER    DOUBLE PRECISION,
    DIAMETR              VARCHAR(30),
    OUTER_DIAMETR        DOUBLE PRECISION,
    LENGTH_R             DOUBLE PRECISION,
    COLOR                INTEGER,
    DIAMETR_ARMOR        VARCHAR(30),
    DIAMETR_METAL        VARCHAR(30),
    /* service temperature limits, degrees Celsius */
    TEMP_DOWN            INTEGER,
    TEMP_UP              INTEGER,
    OUTER_DIAMETR_KABEL  VARCHAR(30),
    N_LENGTH_THREAD      DOUBLE PRECISION,
    N_LENGTH_PROTRUSION  DOUBLE PRECISION,
    N_INNER_LENGTH       DOUBLE PRECISION,
    VC_SCHEMA_TEMPLATE   VARCHAR(20),
    VEXO_CODE            VARCHAR(20),
    VC_OWNER_CODE        VARCHAR(20),
    B_ATEX               SMALLINT,
    B_TRTS               SMALLINT,
    B_IEC                SMALLINT,
    N_SEAL_ID            INTEGER REFERENCES CABLE_GLANDS_ACC (N_ID),
    N_LOCKNUT_ID         INTEGER REFERENCES CABLE_GLANDS_ACC (N_ID),
    N_EARTHTAG_ID        INTEGER REFERENCES CABLE_GLANDS_ACC (N_ID),
    N_SERRATED_WASHER_ID INTEGER REFERENCES CABLE_GLANDS_ACC (N_ID),
    N_USE_IN_ARRANGEMENT SMALLINT DEFAULT 1
);
CREATE INDEX IX_VVODI_ORDER ON VVODI (N_THREAD_DIAMETER, N_ID);
CREATE INDEX IX_VVODI_KABEL ON VVODI (KABEL);

/* ---------------------------------------------------------------- control elements */

CREATE TABLE C_COMPONENTS (
    N_COMPONENT_ID        INTEGER NOT NULL PRIMARY KEY
                          CONSTRAINT CHK_COMPONENT_ID_RANGE CHECK (N_COMPONENT_ID BETWEEN 300000 AND 399999),
    N_PARENT_ID           INTEGER,
    /* 1 for family rows (shown in the family tree), 0 for members */
    N_HAS_CHILD           SMALLINT DEFAULT 0 NOT NULL,
    VC_NAME               VARCHAR(100) NOT NULL,
    VC_NAME_RUS           VARCHAR(200),
    VC_FILE_NAME          VARCHAR(100),
    VC_IMG_NAME_UP        VARCHAR(100),
    VC_IMG_NAME_DOWN      VARCHAR(100),
    VC_TEMPLATE_NAME      VARCHAR(50),
    VC_TEMPLATE_CE_ON_BOX VARCHAR(50),
    VC_OWNER_CODE         VARCHAR(20),
    /* element type 100..400 (0 for families) */
    N_TYPE                INTEGER,
    /* 1: actuator on the lid with a contact block on the DIN rail behind it; 2: lid only */
    N_MOUNT_TYPE          INTEGER,
    N_OWNER_ID            INTEGER REFERENCES OWNERS (N_OWNER_ID),
    C_ACTIVE              SMALLINT
);
CREATE INDEX IX_COMPONENTS_PARENT ON C_COMPONENTS (N_PARENT_ID);

/* ---------------------------------------------------------------- enclosures */

CREATE TABLE ITEMS_OFFSHORE_PLATES (
    N_ID            INTEGER NOT NULL PRIMARY KEY,
    /* digits only, so that the code also works where it is compared as a number */
    VC_CODE         VARCHAR(20) NOT NULL CONSTRAINT UQ_OFFSHORE_CODE UNIQUE,
    N_SIDES         SMALLINT,
    N_OFFSHORE_A_H  DOUBLE PRECISION,
    N_OFFSHORE_A_W  DOUBLE PRECISION,
    N_OFFSHORE_B_H  DOUBLE PRECISION,
    N_OFFSHORE_B_W  DOUBLE PRECISION,
    N_OFFSHORE_C_H  DOUBLE PRECISION,
    N_OFFSHORE_C_W  DOUBLE PRECISION,
    N_OFFSHORE_D_H  DOUBLE PRECISION,
    N_OFFSHORE_D_W  DOUBLE PRECISION,
    N_EXCEPTION_H   DOUBLE PRECISION,
    N_EXCEPTION_W   DOUBLE PRECISION,
    N_SIDE_B_OFFSET DOUBLE PRECISION
);

/* Enclosures. MATERIAL: 1 stainless steel without flange, 2 stainless steel with flange,
   3 stainless steel with door, 4 polyester, 5 aluminium. Sides A and B run along WIDTH,
   sides C and D along HEIGHT, all four are DEPTH deep. Per side: margins from the left end
   (x_LEFT), the right end (x_RIGHT), the lid edge (x_TOP) and the bottom edge
   (x_PRITUPLENIE), and an excluded strip from x_D_LEFT, x_D_WIDTH wide (0: none). */
CREATE TABLE KOROBKI (
    N_ID                INTEGER NOT NULL PRIMARY KEY,
    VC_NAME             VARCHAR(50) NOT NULL,
    VC_NAME_INT         VARCHAR(20) NOT NULL CONSTRAINT UQ_KOROBKI_NAME_INT UNIQUE,
    MATERIAL            SMALLINT NOT NULL CHECK (MATERIAL BETWEEN 1 AND 5),
    C_ACTIVE            SMALLINT,
    HEIGHT              DOUBLE PRECISION NOT NULL,
    WIDTH               DOUBLE PRECISION NOT NULL,
    DEPTH               DOUBLE PRECISION NOT NULL,
    DEPTH_FULL          DOUBLE PRECISION NOT NULL,
    N_INTERNAL_WIDTH    DOUBLE PRECISION,
    N_INTERNAL_DEPTH    DOUBLE PRECISION,
    A_PRITUPLENIE       DOUBLE PRECISION, A_TOP DOUBLE PRECISION, A_LEFT DOUBLE PRECISION,
    A_RIGHT             DOUBLE PRECISION, A_D_LEFT DOUBLE PRECISION, A_D_WIDTH DOUBLE PRECISION,
    B_PRITUPLENIE       DOUBLE PRECISION, B_TOP DOUBLE PRECISION, B_LEFT DOUBLE PRECISION,
    B_RIGHT             DOUBLE PRECISION, B_D_LEFT DOUBLE PRECISION, B_D_WIDTH DOUBLE PRECISION,
    C_PRITUPLENIE       DOUBLE PRECISION, C_TOP DOUBLE PRECISION, C_LEFT DOUBLE PRECISION,
    C_RIGHT             DOUBLE PRECISION, C_D_LEFT DOUBLE PRECISION, C_D_WIDTH DOUBLE PRECISION,
    D_PRITUPLENIE       DOUBLE PRECISION, D_TOP DOUBLE PRECISION, D_LEFT DOUBLE PRECISION,
    D_RIGHT             DOUBLE PRECISION, D_D_LEFT DOUBLE PRECISION, D_D_WIDTH DOUBLE PRECISION,
    /* the busbar whose fixing holes the body has (no mounting plate) */
    N_BUS_ID            INTEGER REFERENCES BUSES (N_BUS_ID),
    /* distance of the horizontal busbar holes from the body's centre line, mm */
    N_SECOND_HOLE_POS   DOUBLE PRECISION,
    /* continuity plates for 1, 2, 3 and 4 sides (ITEMS_OFFSHORE_PLATES.VC_CODE) */
    VC_OFFSHORE_PLATE   VARCHAR(20),
    VC_OFFSHORE_PLATE_2 VARCHAR(20),
    VC_OFFSHORE_PLATE_3 VARCHAR(20),
    VC_OFFSHORE_PLATE_4 VARCHAR(20),
    VC_MOUNTING_PLATE   VARCHAR(20),
    N_DIN_RAIL_WIDTH    DOUBLE PRECISION,
    /* permitted power dissipation, W */
    N_POWER_EX          DOUBLE PRECISION,
    /* largest current per circuit, A */
    N_CURRENT           DOUBLE PRECISION,
    /* largest terminal cross-section the body takes, mm2 (NULL: no limit) */
    N_MAX_SECTION       DOUBLE PRECISION,
    VC_SCHEMA_TEMPLATE  VARCHAR(50),
    N_WEIGHT            DOUBLE PRECISION
);
CREATE INDEX IX_KOROBKI_MATERIAL ON KOROBKI (MATERIAL);

/* ---------------------------------------------------------------- maker's articles */

/* The configurator maker's own articles that the program adds by their role (brackets,
   hinges, the lid screw, type plates), all in this one table. VC_ROLE names the role;
   type plates (role TYPE_PLATE) are further told apart by label N_LABEL (801 ATEX, 802 TR TS),
   plate material N_PLATE_MATERIAL (0 glued foil, 1 riveted stainless steel label) and the
   protection type VC_MARKING ('Ex e', 'Ex i', 'Ex ed'; NULL: any). A role without a row here
   has no article: the program writes its line with an empty code. */
CREATE TABLE MAKER_ARTICLES (
    N_ID             INTEGER NOT NULL PRIMARY KEY,
    VC_ROLE          VARCHAR(40) NOT NULL,
    N_LABEL          INTEGER,
    N_PLATE_MATERIAL SMALLINT,
    VC_MARKING       VARCHAR(10),
    VC_ARTICLE       VARCHAR(20) NOT NULL,
    VC_NOTE          VARCHAR(200),
    CONSTRAINT UQ_MAKER_ARTICLES UNIQUE (VC_ROLE, N_LABEL, N_PLATE_MATERIAL, VC_MARKING)
);

/* Enclosure families and their certificates. A family is the drawing library of its bodies
   (boxes35 stainless steel, boxes06 polyester, boxes05 aluminium) and covers the enclosure
   materials N_MATERIAL_FROM..N_MATERIAL_TO (KOROBKI.MATERIAL, 1..5). Its type plates state the
   certificates and the mains frequency the family is rated for (VC_RATED_FREQUENCY, "50/60Hz"). */
CREATE TABLE ENCLOSURE_FAMILIES (
    N_ID                 INTEGER NOT NULL PRIMARY KEY,
    VC_LIBRARY           VARCHAR(20) NOT NULL CONSTRAINT UQ_ENCLOSURE_FAMILY UNIQUE,
    N_MATERIAL_FROM      SMALLINT NOT NULL,
    N_MATERIAL_TO        SMALLINT NOT NULL,
    VC_ATEX_CERTIFICATE  VARCHAR(60),
    VC_IECEX_CERTIFICATE VARCHAR(60),
    VC_TRTS_CERTIFICATE  VARCHAR(60),
    VC_RATED_FREQUENCY   VARCHAR(20),
    CONSTRAINT CHK_ENCLOSURE_FAMILY_MATERIALS CHECK (N_MATERIAL_FROM BETWEEN 1 AND 5
        AND N_MATERIAL_TO BETWEEN N_MATERIAL_FROM AND 5)
);

/* The kind of a rail item as the legend names it, by ITEMS_TERMINALS.N_TERMINAL_TYPE_ID
   (earth terminals, end plates, end stops); other terminals take their item type's name. */
CREATE TABLE TERMINAL_KINDS (
    N_TERMINAL_TYPE_ID INTEGER NOT NULL PRIMARY KEY,
    VC_NAME            VARCHAR(100) NOT NULL,
    VC_NAME_RUS        VARCHAR(100) NOT NULL
);

/* ---------------------------------------------------------------- working set */
/* The working set is private to its connection and lives as long as it does: global temporary
   tables keep their rows out of the catalogue file (no page of it is written or synced for a
   change of the configuration), and a run that is killed leaves nothing behind. */

CREATE GLOBAL TEMPORARY TABLE VIRT_CHOOSEN_ITEMS (
    N_ID                 INTEGER NOT NULL PRIMARY KEY,
    N_TYPE               INTEGER,
    N_ITEM_ID            INTEGER,
    N_COUNT              DOUBLE PRECISION,
    VC_NAME              VARCHAR(500),
    N_COLOR              INTEGER,
    V_VALUE_1            VARCHAR(510),
    N_VALUE_1            DOUBLE PRECISION,
    N_VALUE_2            DOUBLE PRECISION,
    N_VALUE_3            DOUBLE PRECISION,
    N_VALUE_4            DOUBLE PRECISION,
    N_VALUE_5            DOUBLE PRECISION,
    VC_VALUE_2           VARCHAR(255),
    VC_VALUE_3           VARCHAR(255),
    VC_VALUE_4           VARCHAR(255),
    VC_VALUE_5           VARCHAR(255),
    VEXO_CODE            VARCHAR(20),
    VC_VEXO_CODE_1       VARCHAR(20),
    VC_VEXO_CODE_2       VARCHAR(20),
    VC_VEXO_CODE_3       VARCHAR(20),
    B_VALUE_1            SMALLINT DEFAULT 0,
    B_VALUE_2            SMALLINT DEFAULT 0,
    B_VALUE_3            SMALLINT DEFAULT 0,
    B_VALUE_4            SMALLINT DEFAULT 0,
    N_WIDTH              DOUBLE PRECISION,
    N_SECTION            DOUBLE PRECISION,
    N_OWNER_ID           INTEGER,
    N_PARENT_ID          INTEGER,
    N_SORT_LOCAL         DOUBLE PRECISION,
    VC_LEGEND_NO         VARCHAR(8),
    VC_LEGEND_NO_SORT_L1 VARCHAR(100),
    VC_LEGEND_NO_SORT_L2 VARCHAR(100)
) ON COMMIT PRESERVE ROWS;
CREATE INDEX IX_VIRT_TYPE ON VIRT_CHOOSEN_ITEMS (N_TYPE);
CREATE INDEX IX_VIRT_ITEM ON VIRT_CHOOSEN_ITEMS (N_ITEM_ID);
CREATE INDEX IX_VIRT_PARENT ON VIRT_CHOOSEN_ITEMS (N_PARENT_ID);
/* The rail order of the terminal rows: read in this order, they need no sort of whole rows. */
CREATE INDEX IX_VIRT_RAIL_ORDER ON VIRT_CHOOSEN_ITEMS (N_VALUE_3, N_SORT_LOCAL, N_ID);

/* The plug-in bridges placed in the terminal marking, exactly where they sit: the terminal row
   (its group), the lane (1 or 2), the first position and how many positions the bridge covers.
   A new arrangement of the rails plugs them in again; the working set's bridge rows (N_TYPE 5,
   N_VALUE_5 100) are their bill, written from them. Emptied with the working set. */
CREATE GLOBAL TEMPORARY TABLE VIRT_PLACED_BRIDGES (
    N_TERMINAL_ROW_ID    INTEGER NOT NULL,
    N_LANE               SMALLINT NOT NULL CHECK (N_LANE IN (1, 2)),
    N_POSITION           INTEGER NOT NULL CHECK (N_POSITION >= 1),
    N_POSITIONS          INTEGER NOT NULL CHECK (N_POSITIONS >= 1),
    N_BRIDGE_ID          INTEGER NOT NULL,
    PRIMARY KEY (N_TERMINAL_ROW_ID, N_LANE, N_POSITION)
) ON COMMIT PRESERVE ROWS;

COMMIT;
