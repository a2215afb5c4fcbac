// Guards how drw paints: a block's paint plan draws what its entities draw one by one, the sheet
// lands upright and whole where it is painted and printed, and the view is not painted while a
// build's commands come in, but before the drawn count is answered.
#include "DrwWindow.h"
#include "core/DrawnSheet.h"
#include "core/EntityPainter.h"
#include "drawing/DrawingCommands.h"
#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <numbers>

using namespace boxcraft;
using namespace boxcraft::drw;

namespace {

const QString kLibs = QStringLiteral(BOXCRAFT_DRW_LIBS);

Entity make(Entity::Type type, const QString& layer, QPointF p1, QPointF p2 = {})
{
    Entity e;
    e.type = type;
    e.layer = layer;
    e.p1 = p1;
    e.p2 = p2;
    return e;
}

// Entities of every kind and of four pens, apart from each other.
QList<Entity> sampleEntities()
{
    QList<Entity> list;
    list << make(Entity::Line, QStringLiteral("OUTLINE"), {2, 2}, {40, 2});
    Entity hidden = make(Entity::Line, QStringLiteral("HIDDEN"), {2, 8}, {40, 8});
    hidden.lineKind = LineKind::Hidden;
    list << hidden;
    Entity circle = make(Entity::Circle, QStringLiteral("THIN"), {10, 20});
    circle.radius = 5;
    list << circle;
    Entity arc = make(Entity::Arc, QStringLiteral("OUTLINE"), {30, 20});
    arc.radius = 6;
    arc.startAngle = 30;
    arc.endAngle = 200;
    list << arc;
    Entity text = make(Entity::Text, QStringLiteral("TEXT"), {2, 32});
    text.text = QStringLiteral("AB 12");
    text.height = 4;
    list << text;
    Entity frame = make(Entity::Polyline, QStringLiteral("PLACEHOLDER"), {});
    frame.points = {{45, 2}, {70, 2}, {70, 30}, {45, 30}};
    frame.closed = true;
    frame.lineKind = LineKind::Hidden;
    frame.color = 1;
    list << frame;
    Entity center = make(Entity::Line, QStringLiteral("CENTER"), {45, 36}, {70, 36});
    center.lineKind = LineKind::Center;
    list << center;
    return list;
}

QImage paintWith(const std::function<void(QPainter&)>& paint)
{
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Four pixels per millimetre, Y up.
    painter.setTransform(QTransform(4, 0, 0, -4, 0, 170));
    paint(painter);
    painter.end();
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

int inkedPixels(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != qRgb(255, 255, 255))
                ++n;
    return n;
}

// The draw command of a short rail, one beside the other by its number.
QByteArray railObject(int i)
{
    TRecDrawObject r;
    r.nId = i;
    r.nType = 1001;
    r.cPoint = {i * 3.0L, 0};
    r.nHeight = 20;
    r.nAngle = 1.5;
    return DrawObjectToUtf8(r, 0);
}

} // namespace

TEST(PaintPlanTest, OnePathPerPenAndTheTextsApart)
{
    const std::shared_ptr<const PaintPlan> plan = planPainting(sampleEntities());
    // Outline continuous, hidden 0.25, thin continuous, red hidden, centre line: first appearance order.
    ASSERT_EQ(plan->strokes.size(), 5);
    EXPECT_EQ(plan->strokes[0].weight, 0.5);
    EXPECT_EQ(plan->strokes[0].lines.size(), 1);
    EXPECT_FALSE(plan->strokes[0].curves.isEmpty()); // the arc joins the outline's pen
    EXPECT_EQ(plan->strokes[1].lineKind, LineKind::Hidden);
    EXPECT_EQ(plan->strokes[2].lineKind, LineKind::Continuous);
    EXPECT_TRUE(plan->strokes[2].lines.isEmpty());
    EXPECT_EQ(plan->strokes[3].color, 1);
    EXPECT_EQ(plan->strokes[4].lineKind, LineKind::Center);
    ASSERT_EQ(plan->texts.size(), 1);
    EXPECT_EQ(plan->texts.first().text, QStringLiteral("AB 12"));
}

TEST(PaintPlanTest, APlanPaintsWhatItsEntitiesPaint)
{
    EntityPainter painter;
    const QList<Entity> entities = sampleEntities();
    const std::shared_ptr<const PaintPlan> plan = planPainting(entities);
    for (double unitScale : {1.0, 2.0}) {
        const QImage single = paintWith([&](QPainter& p) { painter.paint(p, entities, unitScale); });
        const QImage planned = paintWith([&](QPainter& p) { painter.paint(p, *plan, unitScale); });
        EXPECT_GT(inkedPixels(single), 1000);
        EXPECT_EQ(differingPixels(single, planned), 0) << unitScale;
    }
}

// What saves, prints and boxcraft-cli draw: the sheet with its margin, as large as the target
// allows, centred, Y up; nothing is written of a sheet with nothing on it.
TEST(DrawnSheetTest, TheSheetLandsUprightAndCentredAndIsWrittenInEachFormat)
{
    DrawnSheet sheet(kLibs);
    const std::pair<SheetFormat, const char*> formats[] = {
        {SheetFormat::Pdf, "%PDF-"}, {SheetFormat::Svg, "<?xml"}, {SheetFormat::Dxf, "  0\nSECTION"}};
    for (const auto& [format, start] : formats) {
        if (format == SheetFormat::Dxf)
            continue; // an empty DXF is still a drawing file
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(sheet.write(out, format, QStringLiteral("empty"))) << start;
    }

    // A line 100 long along X at Y 0, and one 50 long up along Y from the origin: with the
    // margin the sheet is 110 x 60 mm, 4 pixels per millimetre in a 440 x 400 target, so it stands
    // 80 pixels below the target's top.
    TRecDrawObject along;
    along.nId = 1;
    along.nType = 1001;
    along.nHeight = 100;
    TRecDrawObject up = along;
    up.nId = 2;
    up.nHeight = 50;
    up.nAngle = std::numbers::pi / 2;
    sheet.draw(along);
    sheet.draw(up);
    EXPECT_EQ(sheet.bounds(), QRectF(0, 0, 100, 50));
    QImage image(440, 400, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    sheet.paint(painter, QRectF(0, 0, 440, 400));
    painter.end();
    auto ink = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
    EXPECT_TRUE(ink(220, 300) || ink(220, 299)) << "the line along X, at the bottom of the sheet";
    EXPECT_TRUE(ink(20, 200) || ink(19, 200)) << "the line up Y, at the left";
    EXPECT_FALSE(ink(220, 100) || ink(220, 99)) << "not mirrored";
    EXPECT_EQ(image.pixel(220, 85), qRgb(255, 255, 255)) << "the sheet is white";
    EXPECT_EQ(image.pixel(220, 40), QColor(Qt::gray).rgb()) << "above the sheet the target is left alone";

    for (const auto& [format, start] : formats) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(sheet.write(out, format, QStringLiteral("two lines"))) << start;
        EXPECT_TRUE(bytes.left(100).contains(start)) << bytes.left(20).toStdString();
    }
}

TEST(DrwWindowTest, TheViewIsPaintedOnceTheCommandsStopAndBeforeTheCountIsAnswered)
{
    DrwWindow window(kLibs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* viewport = window.findChild<QGraphicsView*>()->viewport();
    int paints = 0;
    struct PaintCounter : QObject
    {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    viewport->installEventFilter(&counter);

    for (int i = 1; i <= 50; ++i) {
        EXPECT_EQ(window.command(DrawObjectCommand, railObject(i)), 1);
        EXPECT_TRUE(window.paintingHeld());
        EXPECT_FALSE(viewport->updatesEnabled());
    }
    for (int code : {BuildEnd1Command, BuildEnd2Command, BuildEnd3Command, ZoomExtentsCommand})
        EXPECT_EQ(window.command(code, {}), 1);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(window.command(ObjectCountQuery, {}), 50);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(window.paintingHeld());
    EXPECT_TRUE(viewport->updatesEnabled());

    // Without a query the view is painted by itself once the commands have stopped.
    EXPECT_EQ(window.command(ZoomExtentsCommand, {}), 1);
    EXPECT_TRUE(window.paintingHeld());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.paintingHeld() && paints >= 2; }, 5000));
}

TEST(DrwWindowTest, ASaveThatMeetsAFullDiskKeepsTheDrawingThatWasThere)
{
    DrwWindow window(kLibs);
    for (int i = 1; i <= 20; ++i)
        ASSERT_EQ(window.command(DrawObjectCommand, railObject(i)), 1);
    for (const char* name : {"sheet.pdf", "sheet.svg", "sheet.dxf"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(window.save(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readAll();
        file.close();
        ASSERT_GT(first.size(), 1000);

        bool saved = true;
        {
            const test::FileSizeLimit fullDisk(first.size() / 2);
            ASSERT_TRUE(fullDisk.active());
            saved = window.save(path);
        }
        EXPECT_FALSE(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), first);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// DXF's special-character codes read as their characters on paper (PDF, SVG, the screen); a DXF
// file keeps the codes, which are DXF's own.
TEST(DrawnSheetTest, DiameterDegreeAndPlusMinusCodesAreCharactersOnPaperAndCodesInDxf)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%%c 20.5", "\u2300 20.5"}, {"%%C20", "\u230020"},      {"90%%d", "90\u00B0"},
        {"%%p0.1", "\u00B10.1"},     {"100%%", "100%%"},         {"%%x 5", "%%x 5"},
        {"50 % c", "50 % c"},        {"%%c%%c", "\u2300\u2300"}, {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(displayedText(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;

    DrawnSheet sheet(kLibs);
    TRecDrawObject t;
    t.nId = 1;
    t.nType = 400;
    t.sName = QStringLiteral("%%c 25.5");
    t.strValue1() = QStringLiteral("_PM__CAL_090");
    t.nHeight = 3;
    t.nScale = 1;
    sheet.draw(t);
    auto written = [&sheet](SheetFormat format) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(sheet.write(out, format, QStringLiteral("a hole")));
        return bytes;
    };
    const QByteArray svg = written(SheetFormat::Svg);
    EXPECT_TRUE(svg.contains(QStringLiteral("\u2300 25.5").toUtf8()) || svg.contains("&#x2300; 25.5") ||
                svg.contains("&#8960; 25.5"))
        << svg.toStdString();
    EXPECT_FALSE(svg.contains("%%c"));
    const QByteArray dxf = written(SheetFormat::Dxf);
    EXPECT_TRUE(dxf.contains("%%c 25.5"));
}
