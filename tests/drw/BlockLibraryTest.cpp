// Guards the block library read block by block: every block comes out as a whole-file read gives
// it (code page, layer line types, nested and circular inserts), and a file without blocks is
// refused.
#include "core/Dxf.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace boxcraft::drw;

namespace {

const QString kLibs = QStringLiteral(BOXCRAFT_DRW_LIBS);

// A library with what the generated ones lack: a layer drawn dashed, Windows-1251 text (whose
// bytes would also read as UTF-8: only the file's code page tells), a block inserting another
// (scaled, turned), two blocks inserting each other and one inserting itself.
QByteArray nestedLibrary(const char* newline)
{
    // One entity or table entry a line, its group codes and values separated by "|".
    QByteArray text = R"(0|SECTION|2|HEADER|9|$DWGCODEPAGE|3|ANSI_1251|0|ENDSEC
0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|1
0|LAYER|2|DASHES|70|0|62|7|6|HIDDEN
0|ENDTAB|0|TABLE|2|STYLE|70|1
0|STYLE|2|NARROW|70|0|40|0.0|41|0.7|50|0.0|71|0|42|2.5|3|Liberation_Sans.ttf|4|
0|ENDTAB|0|ENDSEC
0|SECTION|2|BLOCKS
0|BLOCK|8|0|2|Inner|70|0|10|0.0|20|0.0|30|0.0
0|LINE|8|DASHES|10|0.0|20|0.0|30|0.0|11|10.0|21|0.0|31|0.0
0|TEXT|8|0|10|1.0|20|2.0|30|0.0|40|2.5|1|@TEXT@|7|NARROW
0|ENDBLK|8|0
0|BLOCK|8|0|2|OUTER|70|0|10|0.0|20|0.0|30|0.0
0|CIRCLE|8|0|10|0.0|20|0.0|30|0.0|40|5.0
0|INSERT|8|0|2|INNER|10|100.0|20|50.0|30|0.0|41|2.0|42|2.0|50|90.0
0|ENDBLK|8|0
0|BLOCK|8|0|2|PING|70|0|10|0.0|20|0.0|30|0.0
0|INSERT|8|0|2|PONG|10|1.0|20|0.0|30|0.0
0|LINE|8|0|10|0.0|20|0.0|30|0.0|11|1.0|21|1.0|31|0.0
0|ENDBLK|8|0
0|BLOCK|8|0|2|PONG|70|0|10|0.0|20|0.0|30|0.0
0|INSERT|8|0|2|PING|10|0.0|20|1.0|30|0.0
0|LINE|8|0|10|0.0|20|0.0|30|0.0|11|2.0|21|2.0|31|0.0
0|ENDBLK|8|0
0|BLOCK|8|0|2|SELF|70|0|10|0.0|20|0.0|30|0.0
0|INSERT|8|0|2|SELF|10|5.0|20|5.0|30|0.0
0|LINE|8|0|10|0.0|20|0.0|30|0.0|11|3.0|21|3.0|31|0.0
0|ENDBLK|8|0
0|ENDSEC
0|SECTION|2|ENTITIES
0|INSERT|8|0|2|OUTER|10|0.0|20|0.0|30|0.0
0|ENDSEC|0|EOF
)";
    text.replace("@TEXT@", "\xD0\xB0\xD0\xB1");
    text.replace('\n', '|');
    return text.replace("|", newline);
}

// Eight levels of blocks each inserting the level below ten times: 10^8 lines from 3 KB of DXF.
QByteArray multiplyingInserts()
{
    QByteArray dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB0\n70\n0\n10\n0\n20\n0\n30\n0\n"
                     "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n8\n0\n";
    for (int level = 1; level <= 8; ++level) {
        dxf += "0\nBLOCK\n8\n0\n2\nB" + QByteArray::number(level) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        for (int i = 0; i < 10; ++i)
            dxf += "0\nINSERT\n8\n0\n2\nB" + QByteArray::number(level - 1) + "\n10\n" +
                   QByteArray::number(i) + "\n20\n0\n30\n0\n";
        dxf += "0\nENDBLK\n8\n0\n";
    }
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB8\n10\n0\n20\n0\n30\n0\n"
           "0\nENDSEC\n0\nEOF\n";
    return dxf;
}

void expectSameEntities(const QList<Entity>& a, const QList<Entity>& b, const QString& where)
{
    ASSERT_EQ(a.size(), b.size()) << where.toStdString();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Entity& x = a[i];
        const Entity& y = b[i];
        EXPECT_EQ(x.type, y.type) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.layer, y.layer) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.lineKind, y.lineKind) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.color, y.color) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.p1, y.p1) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.p2, y.p2) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.radius, y.radius) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.startAngle, y.startAngle) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.endAngle, y.endAngle) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.points, y.points) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.closed, y.closed) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.text, y.text) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.style, y.style) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.height, y.height) << where.toStdString() << " #" << i;
        EXPECT_EQ(x.align, y.align) << where.toStdString() << " #" << i;
    }
}

} // namespace

TEST(DxfBlockLibraryTest, EveryBlockOfEveryLibraryIsAsTheWholeFileGivesIt)
{
    const QStringList files = QDir(kLibs).entryList({QStringLiteral("*.dxf")}, QDir::Files);
    ASSERT_GE(files.size(), 10);
    for (const QString& file : files) {
        const DxfDocument whole = readDxfFile(kLibs + u'/' + file);
        DxfBlockLibrary library(kLibs + u'/' + file);
        ASSERT_TRUE(library.error().isEmpty()) << file.toStdString();
        EXPECT_EQ(library.blockNames().size(), whole.blocks.size()) << file.toStdString();
        for (auto s = whole.styles.cbegin(); s != whole.styles.cend(); ++s)
            EXPECT_DOUBLE_EQ(library.styles().value(s.key()).widthFactor, s->widthFactor)
                << file.toStdString();
        for (auto b = whole.blocks.cbegin(); b != whole.blocks.cend(); ++b) {
            const Block* lazy = library.block(b.key());
            ASSERT_TRUE(lazy) << file.toStdString() << " " << b.key().toStdString();
            EXPECT_EQ(lazy->name, b->name);
            EXPECT_EQ(lazy->bounds, b->bounds) << b.key().toStdString();
            expectSameEntities(lazy->entities, b->entities, file + u' ' + b.key());
        }
    }
}

TEST(DxfBlockLibraryTest, CodePageLayersAndNestedInsertsAsInTheWholeFile)
{
    for (const char* newline : {"\n", "\r\n"}) {
        const QByteArray content = nestedLibrary(newline);
        const DxfDocument whole = readDxf(content);
        ASSERT_TRUE(whole.error.isEmpty());
        DxfBlockLibrary library(content, QStringLiteral("nested.dxf"));
        ASSERT_TRUE(library.error().isEmpty()) << library.error().toStdString();

        // Asked for first, the outer block brings the inner one with it, placed by its insert.
        const Block* outer = library.block(QStringLiteral("outer"));
        ASSERT_TRUE(outer);
        ASSERT_EQ(outer->entities.size(), 3);
        EXPECT_EQ(outer->entities[0].type, Entity::Circle);
        EXPECT_EQ(outer->entities[1].type, Entity::Line);
        EXPECT_EQ(outer->entities[1].lineKind, LineKind::Hidden); // by its layer
        EXPECT_NEAR(outer->entities[1].p2.x(), 100, 1e-9);
        EXPECT_NEAR(outer->entities[1].p2.y(), 70, 1e-9); // 10 along X, turned 90°, doubled
        EXPECT_EQ(outer->entities[2].text, QStringLiteral("Р°Р±"));
        expectSameEntities(outer->entities, whole.blocks.value(QStringLiteral("OUTER")).entities,
                           QStringLiteral("OUTER"));

        const Block* inner = library.block(QStringLiteral("Inner"));
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->entities[1].text, QStringLiteral("Р°Р±"));
        EXPECT_EQ(inner->entities[1].style, QStringLiteral("NARROW"));
        EXPECT_DOUBLE_EQ(library.styles().value(QStringLiteral("NARROW")).widthFactor, 0.7);

        // Blocks that insert each other or themselves end; each keeps its own entities.
        const Block* self = library.block(QStringLiteral("SELF"));
        ASSERT_TRUE(self);
        EXPECT_EQ(self->entities.size(), 1);
        const Block* ping = library.block(QStringLiteral("PING"));
        ASSERT_TRUE(ping);
        EXPECT_GE(ping->entities.size(), 2);
        EXPECT_LE(ping->entities.size(), 9);

        EXPECT_EQ(library.block(QStringLiteral("MISSING")), nullptr);
        EXPECT_EQ(library.block(QString()), nullptr);
    }
}

TEST(DxfBlockLibraryTest, AFileWithoutBlocksIsNoLibrary)
{
    EXPECT_FALSE(DxfBlockLibrary(kLibs + QStringLiteral("/no_such_library.dxf")).error().isEmpty());
    for (const char* s :
         {"", "\x01\x02\x03", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nxyz\n0\nENDSEC\n0\nEOF\n",
          "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nCUT"}) {
        const DxfBlockLibrary library(QByteArray(s), QStringLiteral("bad.dxf"));
        EXPECT_FALSE(library.error().isEmpty()) << s;
        EXPECT_TRUE(library.blockNames().isEmpty()) << s;
    }
}

TEST(DxfBlockLibraryTest, InsertsThatMultiplyStopAtTheirBudget)
{
    const QByteArray content = multiplyingInserts();
    const DxfDocument whole = readDxf(content);
    ASSERT_TRUE(whole.error.isEmpty());
    // Every entity but B0's own line was made by an insert.
    qsizetype made = whole.model.size() - 1;
    for (const Block& b : whole.blocks)
        made += b.entities.size();
    EXPECT_GE(whole.blocks.value(QStringLiteral("B4")).entities.size(), 10000); // what fits is kept
    EXPECT_LE(made, kMaxInsertedEntities);

    DxfBlockLibrary library(content, QStringLiteral("multiplying.dxf"));
    const Block* top = library.block(QStringLiteral("B8"));
    ASSERT_TRUE(top);
    EXPECT_LE(top->entities.size(), kMaxInsertedEntities);
    EXPECT_GE(library.block(QStringLiteral("B4"))->entities.size(), 10000);
}
