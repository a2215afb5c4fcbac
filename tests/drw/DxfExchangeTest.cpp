// Guards the DXF drw saves as other programs read it: a text's angle in degrees and its style's
// width factor on the text itself, a justified text's first point where its baseline starts (what
// readers that ignore justification place it by), and texts of other programs' files read at their
// angle.
#include "core/Dxf.h"

#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boxcraft::drw;

namespace {

struct TextGroups
{
    QString text;
    double angle = 0; // group 50
    double width = 0; // group 41
    QPointF first;    // groups 10, 20
    QPointF aligned;  // groups 11, 21
};

// The TEXT entities of a DXF file as its group pairs give them, read without dxflib.
QList<TextGroups> textsOf(const QByteArray& content)
{
    const QList<QByteArray> lines = content.split('\n');
    QList<TextGroups> texts;
    bool inText = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QByteArray value = lines[i + 1].trimmed();
        if (code == 0) {
            inText = value == "TEXT";
            if (inText)
                texts.append(TextGroups{});
        } else if (inText && code == 1) {
            texts.last().text = QString::fromLatin1(value);
        } else if (inText && code == 50) {
            texts.last().angle = value.toDouble();
        } else if (inText && code == 41) {
            texts.last().width = value.toDouble();
        } else if (inText && code == 10) {
            texts.last().first.setX(value.toDouble());
        } else if (inText && code == 20) {
            texts.last().first.setY(value.toDouble());
        } else if (inText && code == 11) {
            texts.last().aligned.setX(value.toDouble());
        } else if (inText && code == 21) {
            texts.last().aligned.setY(value.toDouble());
        }
    }
    return texts;
}

Entity text(const QString& s, double rotation, const QString& style, int align = 8)
{
    Entity e;
    e.type = Entity::Text;
    e.layer = QStringLiteral("TEXT");
    e.text = s;
    e.p1 = {10, 20};
    e.height = 3.5;
    e.align = align;
    e.rotation = rotation;
    e.style = style;
    return e;
}

} // namespace

TEST(DxfExchangeTest, TextsAreWrittenWithTheirAngleInDegreesAndTheirStylesWidth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.dxf"));
    const TextStyle narrow{QStringLiteral("BOXCRAFT_ISO"), QStringLiteral("DejaVu Sans"), 0.85};
    ASSERT_TRUE(writeDxfFile(path, {},
                             {text(QStringLiteral("150"), 90, QStringLiteral("BOXCRAFT_ISO")),
                              text(QStringLiteral("slope"), -30, QStringLiteral("unknown"))},
                             {narrow}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<TextGroups> written = textsOf(file.readAll());
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].text, QStringLiteral("150"));
    EXPECT_NEAR(written[0].angle, 90, 1e-9);
    EXPECT_NEAR(written[0].width, 0.85, 1e-9);
    EXPECT_NEAR(std::fmod(written[1].angle + 360, 360), 330, 1e-9);
    EXPECT_NEAR(written[1].width, 1, 1e-9); // a style the file does not know: unnarrowed

    const DxfDocument back = readDxfFile(path);
    ASSERT_EQ(back.model.size(), 2);
    EXPECT_NEAR(back.model[0].rotation, 90, 1e-9);
    EXPECT_NEAR(back.model[1].rotation, -30, 1e-9);
}

TEST(DxfExchangeTest, JustifiedTextsStartWhereTheirBaselineStarts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("justified.dxf"));
    const QString word = QStringLiteral("Designed");
    // Top left, top centre and top right, level; middle left and top left turned a quarter.
    ASSERT_TRUE(writeDxfFile(path, {},
                             {text(word, 0, {}, 1), text(word, 0, {}, 2), text(word, 0, {}, 3),
                              text(word, 0, {}, 4), text(word, 90, {}, 1)},
                             {}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<TextGroups> t = textsOf(file.readAll());
    ASSERT_EQ(t.size(), 5);
    for (const TextGroups& g : t)
        EXPECT_EQ(g.aligned, QPointF(10, 20)); // the alignment point is the text's own
    // A text hanging from its point has its baseline one text height below it.
    EXPECT_NEAR(t[0].first.x(), 10, 1e-9);
    EXPECT_NEAR(t[0].first.y(), 20 - 3.5, 1e-9);
    EXPECT_NEAR(t[3].first.y(), 20 - 3.5 / 2, 1e-9);
    // Centred, it starts half its length to the left; flush right, its whole length.
    const double half = 10 - t[1].first.x();
    EXPECT_GT(half, 3.5);
    EXPECT_NEAR(10 - t[2].first.x(), 2 * half, 1e-9);
    EXPECT_NEAR(t[1].first.y(), 20 - 3.5, 1e-9);
    // Turned a quarter, "below" is to the right.
    EXPECT_NEAR(t[4].first.x(), 10 + 3.5, 1e-9);
    EXPECT_NEAR(t[4].first.y(), 20, 1e-9);
}

TEST(DxfExchangeTest, TextsOfOtherProgramsAreReadAtTheirAngle)
{
    const QByteArray content = "0\nSECTION\n2\nENTITIES\n"
                               "0\nTEXT\n8\n0\n10\n5.0\n20\n6.0\n30\n0.0\n40\n2.5\n1\nturned\n50\n45.0\n"
                               "0\nENDSEC\n0\nEOF\n";
    const DxfDocument doc = readDxf(content);
    ASSERT_EQ(doc.model.size(), 1);
    EXPECT_EQ(doc.model[0].text, QStringLiteral("turned"));
    EXPECT_NEAR(doc.model[0].rotation, 45, 1e-9);
}
