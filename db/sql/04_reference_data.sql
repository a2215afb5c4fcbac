/* Reference data every catalogue needs: makers, item types and groups, the kinds of rail
   items, the maker's own articles and the enclosure families' certificates, mounting texts,
   messages, interface texts, RAL colours, DIN types and rails, rail templates. The drawing
   block fields follow in 05_block_fields.sql. */

/* ---------------------------------------------------------------- makers */
/* 10000 is the configurator's maker itself, 1 the maker of DIN rails and modular bars. */
INSERT INTO OWNERS VALUES (1,     'Railtec Profiles',   'Рейлтек Профили',   'Germany');
INSERT INTO OWNERS VALUES (2,     'Arkelo Terminals',   'Аркело Терминалс',  'Germany');
INSERT INTO OWNERS VALUES (3,     'Terminova',          'Терминова',         'Italy');
INSERT INTO OWNERS VALUES (4,     'Kabelfort',          'Кабельфорт',        'United Kingdom');
INSERT INTO OWNERS VALUES (5,     'Entrix Glands',      'Энтрикс',           'Russia');
INSERT INTO OWNERS VALUES (6,     'Pultona Controls',   'Пультона',          'Russia');
INSERT INTO OWNERS VALUES (10000, 'Boxcraft Ex',        'Бокскрафт Экс',     'Russia');

/* ---------------------------------------------------------------- item groups and types */
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (1, 'Enclosure',                'Корпус',                       10);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (2, 'DIN rails and terminals',  'DIN-рейки и клеммы',           20);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (3, 'PE and screen busbars',    'Шины PE и экрана',             30);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (4, 'Control elements',         'Элементы управления',          40);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (5, 'Cable glands',             'Кабельные вводы',              50);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (6, 'Cable gland accessories',  'Принадлежности кабельных вводов', 60);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (7, 'Plates',                   'Пластины и таблички',          70);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (8, 'Enclosure options',        'Опции корпуса',                80);
INSERT INTO GLOBAL_ITEM_GROUPS VALUES (9, 'Documentation',            'Документация',                 90);

/* Columns: N_TYPE, VC_NAME, VC_NAME_RUS, N_SORT (sort group), N_ITEM_GROUP_ID, B_IS_GLAND.
   Sort groups: 1 enclosure, 2 interior, 5 control elements, 6 glands, 7 plates, 8 tag and type
   plates, 9 options, 10 gland accessories, 11 documents; 12-19 the eight busbar slots (600-607),
   20-23 the screen clamp sets of sides A-D (610-613).
   The program writes an item by replacing "the row of the same type or of the same sort group".
   Each busbar slot is therefore a sort group of its own: the bars of two slots never replace
   each other. A clamp set belongs to its side's bar slot and is its own group as well, numbered
   after the bars so that the legend keeps bars before clamp sets. Groups 3 and 4 stay unused:
   the program passes key 3 when it writes a busbar, which must match only a row of the same
   type. Legend numbers follow the item group first (NUMBER_LEGEND_NO), so these group numbers
   do not move the bars away from the other rows of their item group. */
INSERT INTO GLOBAL_ITEM_TYPES VALUES (1,   'Terminal block',                  'Клемма',                         2, 2, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (5,   'Plug-in bridge',                  'Перемычка',                      2, 2, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (6,   'Marker strip',                    'Маркировочная планка',           2, 2, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (10,  'DIN rail',                        'DIN-рейка',                      2, 2, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (25,  'Enclosure, stainless steel',      'Корпус из нержавеющей стали',    1, 1, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (26,  'Enclosure, polyester',            'Корпус из полиэстера',           1, 1, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (27,  'Enclosure, aluminium',            'Корпус из алюминия',             1, 1, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (30,  'Cable gland',                     'Кабельный ввод',                 6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (31,  'Cable gland for armoured cable',  'Кабельный ввод для бронированного кабеля', 6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (32,  'Blanking plug',                   'Заглушка',                       6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (33,  'Breather drain',                  'Дренажный клапан',               6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (34,  'Cable gland for conduit',         'Кабельный ввод для металлорукава', 6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (53,  'Earth bolt',                      'Болт заземления',                6, 5, 1);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (41,  'Entry seal',                      'Уплотнительное кольцо',         10, 6, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (42,  'Locknut',                         'Контргайка',                    10, 6, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (43,  'Earth tag',                       'Шайба заземления',              10, 6, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (47,  'Serrated washer',                 'Зубчатая шайба',                10, 6, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (51,  'Tag plate',                       'Табличка надписи',               8, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (52,  'Tag plate',                       'Табличка надписи',               8, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (54,  'Mounting plate',                  'Монтажная панель',               7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (55,  'Continuity plate, side A',        'Пластина заземления, сторона A', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (56,  'Continuity plate, side B',        'Пластина заземления, сторона B', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (57,  'Continuity plate, all sides',     'Пластина заземления, все стороны', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (58,  'Continuity plate, sides A and B', 'Пластина заземления, стороны A и B', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (59,  'Continuity plate, sides A-C',     'Пластина заземления, стороны A-C', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (60,  'Continuity plate, sides B-D',     'Пластина заземления, стороны B-D', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (61,  'Continuity plate, sides A-B-C',   'Пластина заземления, стороны A-B-C', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (62,  'Continuity plate, sides A-B-D',   'Пластина заземления, стороны A-B-D', 7, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (100, 'Push button',                     'Кнопка',                         5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (150, 'Emergency stop button',           'Кнопка аварийного останова',     5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (200, 'Selector switch',                 'Переключатель',                  5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (250, 'Key switch',                      'Переключатель с ключом',         5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (300, 'Indicator light',                 'Сигнальная лампа',               5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (350, 'Potentiometer',                   'Потенциометр',                   5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (400, 'Panel meter',                     'Щитовой измерительный прибор',   5, 4, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (600, 'Screen busbar, side A',           'Шина экрана, сторона A',         12, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (601, 'PE busbar, side A',               'Шина PE, сторона A',             13, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (602, 'Screen busbar, side B',           'Шина экрана, сторона B',         14, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (603, 'PE busbar, side B',               'Шина PE, сторона B',             15, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (604, 'Screen busbar, side C',           'Шина экрана, сторона C',         16, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (605, 'PE busbar, side C',               'Шина PE, сторона C',             17, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (606, 'Screen busbar, side D',           'Шина экрана, сторона D',         18, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (607, 'PE busbar, side D',               'Шина PE, сторона D',             19, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (610, 'Screen clamp set, side A',        'Комплект экранных зажимов, сторона A', 20, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (611, 'Screen clamp set, side B',        'Комплект экранных зажимов, сторона B', 21, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (612, 'Screen clamp set, side C',        'Комплект экранных зажимов, сторона C', 22, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (613, 'Screen clamp set, side D',        'Комплект экранных зажимов, сторона D', 23, 3, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (700, 'Operating manual',                'Руководство по эксплуатации',   11, 9, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (801, 'Type plate',                      'Маркировочная табличка',         8, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (802, 'Type plate',                      'Маркировочная табличка',         8, 7, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (900, 'External mounting brackets',      'Наружные крепёжные кронштейны',  9, 8, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (901, 'External hinge',                  'Наружная петля',                 9, 8, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (902, 'Sealable lid screw',              'Пломбируемый винт крышки',       9, 8, 0);
INSERT INTO GLOBAL_ITEM_TYPES VALUES (903, 'Bracket fixing set',              'Комплект крепежа кронштейнов',   9, 8, 0);

/* Rail items the legend names by their own kind (ITEMS_TERMINALS.N_TERMINAL_TYPE_ID). */
INSERT INTO TERMINAL_KINDS VALUES (1000, 'Earth terminal block', 'Клемма заземления');
INSERT INTO TERMINAL_KINDS VALUES (4000, 'Earth terminal block', 'Клемма заземления');
INSERT INTO TERMINAL_KINDS VALUES (2000, 'End plate',            'Торцевая пластина');
INSERT INTO TERMINAL_KINDS VALUES (3000, 'End stop',             'Концевой упор');

/* ---------------------------------------------------------------- maker's articles */
/* The configurator maker's own articles by role (invented catalogue numbers). */
INSERT INTO MAKER_ARTICLES VALUES (1,  'BRACKETS_HIGH',            NULL, NULL, NULL,    '81120', 'External mounting brackets, polyester and aluminium bodies above 100 mm');
INSERT INTO MAKER_ARTICLES VALUES (2,  'BRACKETS_LOW',             NULL, NULL, NULL,    '81110', 'External mounting brackets, polyester and aluminium bodies up to 100 mm');
INSERT INTO MAKER_ARTICLES VALUES (3,  'BRACKETS_STAINLESS',       NULL, NULL, NULL,    '81310', 'External mounting brackets, stainless bodies without flange or with door');
INSERT INTO MAKER_ARTICLES VALUES (4,  'BRACKET_FIXINGS',          NULL, NULL, NULL,    '81315', 'Fixing set of the stainless brackets');
INSERT INTO MAKER_ARTICLES VALUES (5,  'HINGE',                    NULL, NULL, NULL,    '82110', 'External hinge, polyester and aluminium bodies');
INSERT INTO MAKER_ARTICLES VALUES (6,  'HINGE_STAINLESS',          NULL, NULL, NULL,    '82310', 'External hinge, stainless bodies without flange');
INSERT INTO MAKER_ARTICLES VALUES (7,  'LID_SCREW',                NULL, NULL, NULL,    '83510', 'Sealable lid screw, aluminium bodies');
INSERT INTO MAKER_ARTICLES VALUES (10, 'TYPE_PLATE',               801,  0,    'Ex i',  '90101', 'ATEX type plate, glued foil, intrinsic safety');
INSERT INTO MAKER_ARTICLES VALUES (11, 'TYPE_PLATE',               801,  0,    'Ex e',  '90102', 'ATEX type plate, glued foil, increased safety');
INSERT INTO MAKER_ARTICLES VALUES (12, 'TYPE_PLATE',               801,  0,    'Ex ed', '90103', 'ATEX type plate, glued foil, control station');
INSERT INTO MAKER_ARTICLES VALUES (13, 'TYPE_PLATE',               801,  1,    'Ex i',  '90111', 'ATEX type plate, riveted stainless steel, intrinsic safety');
INSERT INTO MAKER_ARTICLES VALUES (14, 'TYPE_PLATE',               801,  1,    'Ex e',  '90112', 'ATEX type plate, riveted stainless steel, increased safety');
INSERT INTO MAKER_ARTICLES VALUES (15, 'TYPE_PLATE',               801,  1,    'Ex ed', '90113', 'ATEX type plate, riveted stainless steel, control station');
INSERT INTO MAKER_ARTICLES VALUES (16, 'TYPE_PLATE',               802,  0,    NULL,    '90201', 'TR TS type plate, glued foil');
INSERT INTO MAKER_ARTICLES VALUES (17, 'TYPE_PLATE',               802,  1,    NULL,    '90211', 'TR TS type plate, riveted stainless steel');

/* ---------------------------------------------------------------- enclosure families */
/* Certificates of the three enclosure families (invented numbers) and the mains frequency their
   type plates state. */
INSERT INTO ENCLOSURE_FAMILIES VALUES (1, 'boxes35', 1, 3, 'VXC 21 ATEX 0135 X', 'IECEx VXC 21.0135X', 'ЕАЭС RU C-RU.VX01.B.00135/21', '50/60Hz');
INSERT INTO ENCLOSURE_FAMILIES VALUES (2, 'boxes06', 4, 4, 'VXC 22 ATEX 0206 X', 'IECEx VXC 22.0206X', 'ЕАЭС RU C-RU.VX01.B.00206/22', '50/60Hz');
INSERT INTO ENCLOSURE_FAMILIES VALUES (3, 'boxes05', 5, 5, 'VXC 23 ATEX 0305 X', 'IECEx VXC 23.0305X', 'ЕАЭС RU C-RU.VX01.B.00305/23', '50/60Hz');

/* ---------------------------------------------------------------- mounting texts */
/* N_TYPE_ID 1: terminals and bridges; 40: glands; the others belong to one item type. */
INSERT INTO GLOBAL_REF VALUES (100,  'Mounted',                        'Смонтировано',                         1);
INSERT INTO GLOBAL_REF VALUES (101,  'W/o mounting, supplied loose',   'Без монтажа, поставляется отдельно',   1);
INSERT INTO GLOBAL_REF VALUES (400,  'Mounted on the enclosure side',  'Установлен на стенке корпуса',         40);
INSERT INTO GLOBAL_REF VALUES (401,  'W/o mounting, supplied loose',   'Без монтажа, поставляется отдельно',   40);
INSERT INTO GLOBAL_REF VALUES (7001, 'Included in delivery',           'Входит в комплект поставки',           700);
INSERT INTO GLOBAL_REF VALUES (9001, 'Mounted on the enclosure',       'Установлены на корпус',                900);
INSERT INTO GLOBAL_REF VALUES (9011, 'Mounted on the enclosure',       'Установлена на корпус',                901);
INSERT INTO GLOBAL_REF VALUES (9021, 'Mounted in the lid',             'Установлен в крышку',                  902);
INSERT INTO GLOBAL_REF VALUES (9031, 'Supplied with the brackets',     'Поставляется с кронштейнами',          903);

/* ---------------------------------------------------------------- messages */
INSERT INTO TEXT_MESSAGES VALUES (1,
  'Этот корпус уже есть в проекте. Заменить его?',
  'This enclosure is already in the project. Replace it?',
  'Менеджер проектов', 'Project manager');
INSERT INTO TEXT_MESSAGES VALUES (2,
  'Выбранный корпус не подходит для выбранных кабельных вводов.',
  'Choosen box is not compatible with choosen glands.',
  'Внимание!', 'Warning!');
INSERT INTO TEXT_MESSAGES VALUES (3,
  'Неверный формат файла.',
  'Invalid file format.',
  'Ошибка.', 'Error.');
INSERT INTO TEXT_MESSAGES VALUES (4,
  'Не удалось открыть базу данных каталога. Возможно, программа уже запущена.',
  'The catalogue database cannot be opened. The program may already be running.',
  'Ошибка', 'Error');
INSERT INTO TEXT_MESSAGES VALUES (5,
  'Ни один корпус каталога не вмещает выбранную конфигурацию.',
  'No enclosure of the catalogue holds the chosen configuration.',
  'Внимание!', 'Warning!');
INSERT INTO TEXT_MESSAGES VALUES (6,
  'Удалить все элементы управления с крышки?',
  'Delete all control elements from the lid?',
  'Подтверждение', 'Confirmation');
INSERT INTO TEXT_MESSAGES VALUES (7,
  'Проект сохранён в менеджере проектов.',
  'The project has been stored in the project manager.',
  'Менеджер проектов', 'Project manager');

/* ---------------------------------------------------------------- interface texts */
INSERT INTO GUI_TEXTS VALUES (1,  'MATERIAL', 1, 'Нержавеющая сталь, без фланца', 'Stainless steel, without flange');
INSERT INTO GUI_TEXTS VALUES (2,  'MATERIAL', 2, 'Нержавеющая сталь, с фланцем',  'Stainless steel, with flange');
INSERT INTO GUI_TEXTS VALUES (3,  'MATERIAL', 3, 'Нержавеющая сталь, с дверцей',  'Stainless steel, with door');
INSERT INTO GUI_TEXTS VALUES (4,  'MATERIAL', 4, 'Полиэстер, армированный стекловолокном', 'Glass-fibre reinforced polyester');
INSERT INTO GUI_TEXTS VALUES (5,  'MATERIAL', 5, 'Алюминиевый сплав',             'Aluminium alloy');
INSERT INTO GUI_TEXTS VALUES (6,  'EX_TYPE',  1, 'Повышенная защита "e"',          'Increased safety "e"');
INSERT INTO GUI_TEXTS VALUES (7,  'EX_TYPE',  2, 'Искробезопасная цепь "i"',       'Intrinsic safety "i"');
INSERT INTO GUI_TEXTS VALUES (8,  'EX_TYPE',  3, 'Повышенная защита "e" и искробезопасная цепь "i"', 'Increased safety "e" and intrinsic safety "i"');
INSERT INTO GUI_TEXTS VALUES (9,  'EX_TYPE',  4, 'Взрывонепроницаемая оболочка "d" и повышенная защита "e"', 'Flameproof "d" and increased safety "e"');
INSERT INTO GUI_TEXTS VALUES (10, 'SPECIFICATION_NOTE', NULL,
  'Информация о кабелях указана справочно. Кабели в поставку не входят.',
  'Cable data are for reference only. Cables are not part of the delivery.');
INSERT INTO GUI_TEXTS VALUES (11, 'PASSPORT_WARRANTY', NULL,
  'Гарантийный срок - 24 месяца со дня ввода в эксплуатацию.',
  'Warranty: 24 months from commissioning.');

/* ---------------------------------------------------------------- RAL colours */
/* N_COLOR_ID is the RAL number; R, G, B an sRGB approximation for the screen. */
INSERT INTO RAL_COLORS VALUES (1000, 'RAL 1000', 'Зелёно-бежевый',        'Green beige',       'Grünbeige',         190, 189, 127);
INSERT INTO RAL_COLORS VALUES (1003, 'RAL 1003', 'Сигнальный жёлтый',     'Signal yellow',     'Signalgelb',        229, 190,   1);
INSERT INTO RAL_COLORS VALUES (1013, 'RAL 1013', 'Жемчужно-белый',        'Oyster white',      'Perlweiß',          234, 230, 202);
INSERT INTO RAL_COLORS VALUES (1015, 'RAL 1015', 'Светлая слоновая кость', 'Light ivory',      'Hellelfenbein',     230, 214, 144);
INSERT INTO RAL_COLORS VALUES (1021, 'RAL 1021', 'Рапсово-жёлтый',        'Rape yellow',       'Rapsgelb',          243, 218,  11);
INSERT INTO RAL_COLORS VALUES (1023, 'RAL 1023', 'Транспортный жёлтый',   'Traffic yellow',    'Verkehrsgelb',      250, 210,   1);
INSERT INTO RAL_COLORS VALUES (2000, 'RAL 2000', 'Жёлто-оранжевый',       'Yellow orange',     'Gelborange',        237, 118,  14);
INSERT INTO RAL_COLORS VALUES (2004, 'RAL 2004', 'Чистый оранжевый',      'Pure orange',       'Reinorange',        244,  70,  17);
INSERT INTO RAL_COLORS VALUES (3000, 'RAL 3000', 'Огненно-красный',       'Flame red',         'Feuerrot',          175,  43,  30);
INSERT INTO RAL_COLORS VALUES (3020, 'RAL 3020', 'Транспортный красный',  'Traffic red',       'Verkehrsrot',       204,   6,   5);
INSERT INTO RAL_COLORS VALUES (5002, 'RAL 5002', 'Ультрамариново-синий',  'Ultramarine blue',  'Ultramarinblau',     32,  33,  79);
INSERT INTO RAL_COLORS VALUES (5010, 'RAL 5010', 'Генцианово-синий',      'Gentian blue',      'Enzianblau',         14,  41,  75);
INSERT INTO RAL_COLORS VALUES (5012, 'RAL 5012', 'Голубой',               'Light blue',        'Lichtblau',          59, 131, 189);
INSERT INTO RAL_COLORS VALUES (5015, 'RAL 5015', 'Небесно-синий',         'Sky blue',          'Himmelblau',         34, 113, 179);
INSERT INTO RAL_COLORS VALUES (5017, 'RAL 5017', 'Транспортный синий',    'Traffic blue',      'Verkehrsblau',        6,  57, 113);
INSERT INTO RAL_COLORS VALUES (6005, 'RAL 6005', 'Зелёный мох',           'Moss green',        'Moosgrün',           47,  69,  56);
INSERT INTO RAL_COLORS VALUES (6018, 'RAL 6018', 'Жёлто-зелёный',         'Yellow green',      'Gelbgrün',           87, 166,  57);
INSERT INTO RAL_COLORS VALUES (6024, 'RAL 6024', 'Транспортный зелёный',  'Traffic green',     'Verkehrsgrün',       48, 132,  70);
INSERT INTO RAL_COLORS VALUES (7001, 'RAL 7001', 'Серебристо-серый',      'Silver grey',       'Silbergrau',        138, 149, 151);
INSERT INTO RAL_COLORS VALUES (7004, 'RAL 7004', 'Сигнальный серый',      'Signal grey',       'Signalgrau',        150, 153, 146);
INSERT INTO RAL_COLORS VALUES (7016, 'RAL 7016', 'Антрацитово-серый',     'Anthracite grey',   'Anthrazitgrau',      41,  49,  51);
INSERT INTO RAL_COLORS VALUES (7021, 'RAL 7021', 'Чёрно-серый',           'Black grey',        'Schwarzgrau',        35,  40,  43);
INSERT INTO RAL_COLORS VALUES (7032, 'RAL 7032', 'Галечный серый',        'Pebble grey',       'Kieselgrau',        184, 183, 153);
INSERT INTO RAL_COLORS VALUES (7035, 'RAL 7035', 'Светло-серый',          'Light grey',        'Lichtgrau',         215, 215, 215);
INSERT INTO RAL_COLORS VALUES (7037, 'RAL 7037', 'Пыльно-серый',          'Dusty grey',        'Staubgrau',         125, 127, 120);
INSERT INTO RAL_COLORS VALUES (7038, 'RAL 7038', 'Агатовый серый',        'Agate grey',        'Achatgrau',         181, 184, 177);
INSERT INTO RAL_COLORS VALUES (7040, 'RAL 7040', 'Серое окно',            'Window grey',       'Fenstergrau',       157, 161, 170);
INSERT INTO RAL_COLORS VALUES (7042, 'RAL 7042', 'Транспортный серый A',  'Traffic grey A',    'Verkehrsgrau A',    141, 148, 141);
INSERT INTO RAL_COLORS VALUES (7047, 'RAL 7047', 'Телегрей 4',            'Telegrey 4',        'Telegrau 4',        208, 208, 208);
INSERT INTO RAL_COLORS VALUES (8017, 'RAL 8017', 'Шоколадно-коричневый',  'Chocolate brown',   'Schokoladenbraun',   69,  50,  46);
INSERT INTO RAL_COLORS VALUES (9001, 'RAL 9001', 'Кремово-белый',         'Cream',             'Cremeweiß',         250, 244, 227);
INSERT INTO RAL_COLORS VALUES (9002, 'RAL 9002', 'Светло-серый белый',    'Grey white',        'Grauweiß',          231, 235, 218);
INSERT INTO RAL_COLORS VALUES (9003, 'RAL 9003', 'Сигнальный белый',      'Signal white',      'Signalweiß',        244, 244, 244);
INSERT INTO RAL_COLORS VALUES (9005, 'RAL 9005', 'Чёрный янтарь',         'Jet black',         'Tiefschwarz',        10,  10,  10);
INSERT INTO RAL_COLORS VALUES (9006, 'RAL 9006', 'Бело-алюминиевый',      'White aluminium',   'Weißaluminium',     165, 165, 165);
INSERT INTO RAL_COLORS VALUES (9010, 'RAL 9010', 'Чистый белый',          'Pure white',        'Reinweiß',          255, 255, 255);
INSERT INTO RAL_COLORS VALUES (9011, 'RAL 9011', 'Графитно-чёрный',       'Graphite black',    'Graphitschwarz',     28,  28,  28);
INSERT INTO RAL_COLORS VALUES (9016, 'RAL 9016', 'Транспортный белый',    'Traffic white',     'Verkehrsweiß',      246, 246, 246);
INSERT INTO RAL_COLORS VALUES (9017, 'RAL 9017', 'Транспортный чёрный',   'Traffic black',     'Verkehrsschwarz',    30,  30,  30);

/* ---------------------------------------------------------------- DIN types and rails */
/* The default rail of each type: 1 -> 10, 2 -> 4, 3 -> 1, 4 -> 18. */
INSERT INTO DIN_TYPES VALUES (1, 'TH 35x7.5', 'DIN-рейка TH 35x7,5', 'DR-3575-2000', 10, 7.5);
INSERT INTO DIN_TYPES VALUES (2, 'G 32',      'DIN-рейка G 32',      'DR-G32-2000',   4, 15);
INSERT INTO DIN_TYPES VALUES (3, 'TH 15x5',   'DIN-рейка TH 15x5',   'DR-155-2000',   1, 5.5);
INSERT INTO DIN_TYPES VALUES (4, 'TH 35x15',  'DIN-рейка TH 35x15',  'DR-3515-2000', 18, 15);

INSERT INTO DIN_RAILS_MATERIALS VALUES (1, 'Steel, zinc plated', 'Сталь оцинкованная');
INSERT INTO DIN_RAILS_MATERIALS VALUES (2, 'Stainless steel',    'Нержавеющая сталь');
INSERT INTO DIN_RAILS_MATERIALS VALUES (3, 'Aluminium',          'Алюминий');
INSERT INTO DIN_RAILS_MATERIALS VALUES (4, 'Copper',             'Медь');

/* N_ID, type, maker, maker name, profile, material, cross-section, maker code, own code, name,
   Russian name */
INSERT INTO DIN_RAILS VALUES (1,  3, 1, 'Railtec Profiles', 'TH 15x5 unperforated',     1,  0, 'RT-155-U-2000',   'DR155U',   'TH 15x5, steel, unperforated', 'TH 15x5, сталь, без перфорации');
INSERT INTO DIN_RAILS VALUES (2,  3, 1, 'Railtec Profiles', 'TH 15x5 perforated',       1,  0, 'RT-155-P-2000',   'DR155P',   'TH 15x5, steel, perforated', 'TH 15x5, сталь, перфорированная');
INSERT INTO DIN_RAILS VALUES (3,  3, 1, 'Railtec Profiles', 'TH 15x5 unperforated',     2,  0, 'RT-155-US-2000',  'DR155S',   'TH 15x5, stainless steel', 'TH 15x5, нержавеющая сталь');
INSERT INTO DIN_RAILS VALUES (4,  2, 1, 'Railtec Profiles', 'G 32 unperforated',        1,  0, 'RT-G32-U-2000',   'DRG32U',   'G 32, steel, unperforated', 'G 32, сталь, без перфорации');
INSERT INTO DIN_RAILS VALUES (5,  2, 1, 'Railtec Profiles', 'G 32 unperforated',        2,  0, 'RT-G32-US-2000',  'DRG32S',   'G 32, stainless steel', 'G 32, нержавеющая сталь');
INSERT INTO DIN_RAILS VALUES (6,  1, 1, 'Railtec Profiles', 'TH 35x7.5 perforated',     1,  0, 'RT-3575-P-2000',  'DR3575P',  'TH 35x7.5, steel, perforated', 'TH 35x7.5, сталь, перфорированная');
INSERT INTO DIN_RAILS VALUES (7,  1, 1, 'Railtec Profiles', 'TH 35x7.5 unperforated',   2,  0, 'RT-3575-US-2000', 'DR3575S',  'TH 35x7.5, stainless steel', 'TH 35x7.5, нержавеющая сталь');
INSERT INTO DIN_RAILS VALUES (8,  1, 1, 'Railtec Profiles', 'TH 35x7.5 unperforated',   3,  0, 'RT-3575-UA-2000', 'DR3575A',  'TH 35x7.5, aluminium', 'TH 35x7.5, алюминий');
INSERT INTO DIN_RAILS VALUES (9,  1, 1, 'Railtec Profiles', 'TH 35x7.5 unperforated',   4, 70, 'RT-3575-UC-2000', 'DR3575C',  'TH 35x7.5, copper, 70 mm2', 'TH 35x7.5, медь, 70 мм²');
INSERT INTO DIN_RAILS VALUES (10, 1, 1, 'Railtec Profiles', 'TH 35x7.5 unperforated',   1,  0, 'RT-3575-U-2000',  'DR3575U',  'TH 35x7.5, steel, unperforated', 'TH 35x7.5, сталь, без перфорации');
INSERT INTO DIN_RAILS VALUES (11, 1, 1, 'Railtec Profiles', 'TH 35x7.5 slotted',        1,  0, 'RT-3575-L-2000',  'DR3575L',  'TH 35x7.5, steel, slotted', 'TH 35x7.5, сталь, с прорезями');
INSERT INTO DIN_RAILS VALUES (12, 3, 1, 'Railtec Profiles', 'TH 15x5 unperforated',     3,  0, 'RT-155-UA-2000',  'DR155A',   'TH 15x5, aluminium', 'TH 15x5, алюминий');
INSERT INTO DIN_RAILS VALUES (13, 2, 1, 'Railtec Profiles', 'G 32 unperforated',        3,  0, 'RT-G32-UA-2000',  'DRG32A',   'G 32, aluminium', 'G 32, алюминий');
INSERT INTO DIN_RAILS VALUES (14, 1, 1, 'Railtec Profiles', 'TH 35x7.5 perforated',     2,  0, 'RT-3575-PS-2000', 'DR3575PS', 'TH 35x7.5, stainless, perforated', 'TH 35x7.5, нержавеющая сталь, перфорированная');
INSERT INTO DIN_RAILS VALUES (15, 4, 1, 'Railtec Profiles', 'TH 35x15 unperforated',    2,  0, 'RT-3515-US-2000', 'DR3515S',  'TH 35x15, stainless steel', 'TH 35x15, нержавеющая сталь');
INSERT INTO DIN_RAILS VALUES (16, 4, 1, 'Railtec Profiles', 'TH 35x15 unperforated',    3,  0, 'RT-3515-UA-2000', 'DR3515A',  'TH 35x15, aluminium', 'TH 35x15, алюминий');
INSERT INTO DIN_RAILS VALUES (17, 4, 1, 'Railtec Profiles', 'TH 35x15 unperforated',    4, 120,'RT-3515-UC-2000', 'DR3515C',  'TH 35x15, copper, 120 mm2', 'TH 35x15, медь, 120 мм²');
INSERT INTO DIN_RAILS VALUES (18, 4, 1, 'Railtec Profiles', 'TH 35x15 unperforated',    1,  0, 'RT-3515-U-2000',  'DR3515U',  'TH 35x15, steel, unperforated', 'TH 35x15, сталь, без перфорации');
INSERT INTO DIN_RAILS VALUES (19, 4, 1, 'Railtec Profiles', 'TH 35x15 perforated',      1,  0, 'RT-3515-P-2000',  'DR3515P',  'TH 35x15, steel, perforated', 'TH 35x15, сталь, перфорированная');

/* Rail numbers 1 to 4 of a new configuration, each on the default TH 35x7.5 rail. */
INSERT INTO DIN_RAILS_TEMPLATES VALUES (1, 10, 1);
INSERT INTO DIN_RAILS_TEMPLATES VALUES (2, 10, 2);
INSERT INTO DIN_RAILS_TEMPLATES VALUES (3, 10, 3);
INSERT INTO DIN_RAILS_TEMPLATES VALUES (4, 10, 4);

COMMIT;
