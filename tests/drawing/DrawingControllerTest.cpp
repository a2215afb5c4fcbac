// Guards the drawing program's link as the configurator uses it: the build protocol and its order,
// resizes, silence without the program, and the real drw drawing, saving and reopening a build.
#include "drawing/DrawingController.h"
#include "drawing/DrawingHost.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

using namespace boxcraft;

namespace {

struct FakeHost : DrawingHost
{
    QSize size{800, 600};
    QList<quint64> embedded;
    int released = 0;
    QSize clientSize() const override { return size; }
    int left() const override { return 5; }
    int top() const override { return 7; }
    void embedWindow(quint64 id) override { embedded << id; }
    void releaseWindow() override { ++released; }
};

struct Sent
{
    int code;
    QByteArray text;
};

struct Fixture
{
    explicit Fixture(const QString& program) : controller(program)
    {
        controller.setHost(&host);
        controller.commandObserver = [this](int code, const QByteArray& text) { sent.append({code, text}); };
    }
    QList<int> codes() const
    {
        QList<int> c;
        for (const Sent& s : sent)
            c << s.code;
        return c;
    }
    FakeHost host;
    DrawingController controller;
    QList<Sent> sent;
};

TRecDrawObject object(int id, int type = 400)
{
    TRecDrawObject r;
    r.nId = id;
    r.nType = type;
    r.sName = QStringLiteral("Text %1").arg(id);
    r.strValue1() = QStringLiteral("BOXCRAFT_ISO");
    r.nHeight = 3.5;
    r.nScale = 1;
    r.cPoint = {id * 10.0L, 0};
    return r;
}

const QString kDrw = QStringLiteral(BOXCRAFT_DRW);

} // namespace

TEST(DrawingControllerTest, WithoutTheProgramABuildCompletesSilentlyInProtocolOrder)
{
    Fixture f(QStringLiteral("/nonexistent/drw"));
    f.controller.store().StoreDrawObject(object(1));
    TRecDrawObject placed = object(2);
    placed.bPlaced = true;
    f.controller.store().StoreDrawObject(placed);
    f.controller.store().StoreDrawObject(object(0), 3); // id 0: a free slot
    f.controller.store().StoreDrawObject(object(4));
    QStringList pagesSent;
    f.controller.pageSender = [&](DrawingController& c) {
        pagesSent << "pages";
        c.SendDrawingCommand(DrawObjectCommand, DrawObjectToUtf8(object(9)));
    };
    QElapsedTimer t;
    t.start();
    f.controller.CreateDrawing();
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(f.controller.drawingProgramRunning());
    EXPECT_EQ(f.codes(), (QList<int>{1, 1, 1, 30, 31, 32, 40, 50, 50}));
    EXPECT_EQ(TextToDrawObject(QByteArrayView(f.sent[0].text)).record.nId, 1);
    EXPECT_EQ(TextToDrawObject(QByteArrayView(f.sent[1].text)).record.nId, 4);
    EXPECT_EQ(TextToDrawObject(QByteArrayView(f.sent[2].text)).record.nId, 9);
    EXPECT_EQ(f.sent[7].text, "0|0|600|801");
    EXPECT_EQ(f.sent[8].text, "0|0|600|800");
    EXPECT_EQ(pagesSent.size(), 1);
    EXPECT_TRUE(f.host.embedded.isEmpty());
    // "Full View" over the panel from its position.
    ASSERT_TRUE(f.controller.views());
    EXPECT_EQ(f.controller.views()->first().name, u"Full View");
    EXPECT_EQ(f.controller.views()->first().bottomRight, (TPointExtended{805, 607}));
}

TEST(DrawingControllerTest, ActionsSendTheirCommands)
{
    Fixture f(QStringLiteral("/nonexistent/drw"));
    int hidden = 0;
    f.controller.beforeSave = [&] { ++hidden; };
    f.controller.hostResized(800, 600);
    f.controller.SaveDrawing();
    f.controller.PrintDrawing();
    f.controller.ZoomExtents();
    f.controller.ShowPage(DrawingPageChoice::Schema); // no view list yet: nothing
    f.controller.OpenDrawing();
    f.controller.ShowPage(DrawingPageChoice::FullView);
    f.controller.views()->append(
        DrawingView{{-10, 20}, {300, -400}, 1, QStringLiteral("Specification view")});
    f.controller.ShowPage(DrawingPageChoice::Schema);               // index 0: the full view here
    f.controller.ShowPage(DrawingPageChoice::Specification);        // index 1
    f.controller.ShowPage(DrawingPageChoice::AdditionalComponents); // index 2: none
    EXPECT_EQ(f.codes(), (QList<int>{50, 100, 70, 40, 110, 40, 41, 41}));
    EXPECT_EQ(f.sent[0].text, "0|0|600|800");
    EXPECT_EQ(hidden, 1);
    const DrawObjectParse view = TextToDrawObject(QByteArrayView(f.sent[7].text));
    EXPECT_EQ(view.error, 0);
    EXPECT_EQ(view.record.cPoint, (TPointExtended{-10, 20}));
    EXPECT_EQ(view.record.cPoint1, (TPointExtended{300, -400}));
}

TEST(DrawingControllerTest, TheRealProgramDrawsSavesAndReopensABuild)
{
    Fixture f(kDrw);
    for (int i = 1; i <= 5; ++i)
        f.controller.store().StoreDrawObject(object(i));
    TRecDrawObject unknown = object(6, 25);
    unknown.sTemplate = QStringLiteral("box_no_such_enclosure");
    f.controller.store().StoreDrawObject(unknown);
    f.controller.CreateDrawing();
    ASSERT_TRUE(f.controller.drawingProgramRunning());
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 6);
    // A text that is not a draw object is refused and draws nothing.
    EXPECT_EQ(f.controller.SendDrawingCommand(DrawObjectCommand, QByteArray("0|abc")), 0);
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 6);

    QTemporaryDir dir;
    for (const char* name : {"sheet.pdf", "sheet.svg", "sheet.dxf"}) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_EQ(f.controller.SendDrawingCommand(SaveCommand, path), 1) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 200) << name;
    }
    QFile pdf(dir.filePath(QStringLiteral("sheet.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(f.controller.SendDrawingCommand(PrintCommand, dir.filePath(QStringLiteral("print.pdf"))), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("print.pdf"))));

    // Open: a fresh program, then the saved DXF (one drawn object: the whole file).
    f.controller.OpenDrawing();
    ASSERT_TRUE(f.controller.drawingProgramRunning());
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 0);
    EXPECT_EQ(f.controller.SendDrawingCommand(OpenCommand, dir.filePath(QStringLiteral("sheet.dxf"))), 1);
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 1);
    EXPECT_EQ(f.controller.SendDrawingCommand(OpenCommand, dir.filePath(QStringLiteral("missing.dxf"))), 0);
    f.controller.CloseDrawingProcess();
    EXPECT_FALSE(f.controller.drawingProgramRunning());
}

TEST(DrawingControllerTest, EveryBuildRunsInAFreshProgramAndAKilledOneLeavesTheControllerWorking)
{
    Fixture f(kDrw);
    f.controller.store().StoreDrawObject(object(1));
    f.controller.CreateDrawing();
    ASSERT_TRUE(f.controller.drawingProgramRunning());
    const qint64 first = f.controller.drawingProgramProcessId();
    f.controller.CreateDrawing();
    EXPECT_NE(f.controller.drawingProgramProcessId(), first);
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 1); // not 2: a fresh program
    EXPECT_NE(::kill(pid_t(first), 0), 0);                           // and the first one has ended

    // Killed in the middle of a build: the build's sends fail at once and the build completes.
    for (int i = 1; i <= 2000; ++i)
        f.controller.store().StoreDrawObject(object(i), i);
    f.controller.composition = [](DrawingController& c) {
        ::kill(pid_t(c.drawingProgramProcessId()), SIGKILL);
    };
    QElapsedTimer t;
    t.start();
    f.controller.CreateDrawing();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), -1);
    // The next build starts a program of its own.
    f.controller.composition = nullptr;
    f.controller.CreateDrawing();
    ASSERT_TRUE(f.controller.drawingProgramRunning());
    EXPECT_EQ(f.controller.SendDrawingCommand(ObjectCountQuery), 2000);
}

// boxcraft-cli draws a build in its own process: the objects a build would send, in its order
// (the store sweep, then the pages as the program reads them), and no program started or told.
TEST(DrawingControllerTest, ABuildWithoutTheProgramHandsOnWhatABuildSendsInItsOrder)
{
    Fixture f(kDrw);
    f.controller.composition = [](DrawingController& c) {
        c.store().StoreDrawObject(object(1));
        TRecDrawObject placed = object(2);
        placed.bPlaced = true;
        c.store().StoreDrawObject(placed);
        c.store().StoreDrawObject(object(3));
    };
    f.controller.pageSender = [](DrawingController& c) {
        EXPECT_EQ(c.SendDrawingCommand(DrawObjectCommand, DrawObjectToUtf8(object(7), 0)), 1);
        EXPECT_EQ(c.SendDrawingCommand(DrawObjectCommand, QByteArray("0|abc")), 0); // not a draw object
        EXPECT_EQ(c.SendDrawingCommand(ZoomExtentsCommand), -1);
        EXPECT_EQ(c.SendDrawingCommand(DrawObjectCommand, DrawObjectToUtf8(object(8), 0)), 1);
    };
    QList<int> drawn;
    QStringList names;
    EXPECT_EQ(f.controller.ComposeWithoutProgram([&](const TRecDrawObject& r) {
        drawn << r.nId;
        names << r.sName;
    }),
              4);
    EXPECT_EQ(drawn, (QList<int>{1, 3, 7, 8}));
    EXPECT_EQ(names.value(2), QStringLiteral("Text 7"));
    EXPECT_FALSE(f.controller.drawingProgramRunning());
    EXPECT_TRUE(f.host.embedded.isEmpty());
    ASSERT_TRUE(f.controller.views().has_value());
    EXPECT_EQ(f.controller.views()->value(0).name, QStringLiteral("Full View"));

    // Afterwards a command is for the program again: none runs, so it goes nowhere.
    EXPECT_EQ(f.controller.SendDrawingCommand(DrawObjectCommand, DrawObjectToUtf8(object(9), 0)), -1);
    EXPECT_EQ(drawn.size(), 4);
}

// The pages the composition makes go after the store sweep, in list order, each as its page type
// says, and before the closing commands: at its corner truncated (type 3), as it stands (−1), or
// moved by its corner (any other).
TEST(DrawingControllerTest, ThePagesFollowTheStoreSweepInListOrderBeforeTheClosingCommands)
{
    Fixture f(QStringLiteral("/nonexistent/drw"));
    f.controller.composition = [](DrawingController& c) {
        c.store().ClearDrawObjectStore();
        c.store().StoreDrawObject(object(1));
        TRecDrawObject a = object(7);
        a.cPoint = {10, -5};
        TDrwPageRec& additional =
            c.pages().add({100.8, -50.6}, {300, -250}, 2, QStringLiteral("Additional components"));
        additional.nPageType = 3;
        additional.arDrwObjects.append(a);
        TDrwPageRec& production =
            c.pages().add({400, -50}, {600, -250}, 3000, QStringLiteral("Production, specification"));
        production.nPageType = -1;
        a.nId = 8;
        production.arDrwObjects.append(a);
        TDrwPageRec& other = c.pages().add({700, -50}, {900, -250}, 4, QStringLiteral("Other"));
        a.nId = 9;
        other.arDrwObjects.append(a);
    };
    QStringList order;
    f.controller.pageSender = [&](DrawingController&) { order << QStringLiteral("after the pages"); };
    f.controller.CreateDrawing();
    EXPECT_EQ(f.codes(), (QList<int>{1, 1, 1, 1, 30, 31, 32, 40, 50, 50}));
    QList<int> ids;
    QList<TPointExtended> points;
    for (int i = 0; i < 4; ++i) {
        const TRecDrawObject r = TextToDrawObject(QByteArrayView(f.sent[i].text)).record;
        ids << r.nId;
        points << r.cPoint;
    }
    EXPECT_EQ(ids, (QList<int>{1, 7, 8, 9}));
    EXPECT_EQ(points[1], (TPointExtended{110, -55})) << "at the page's corner, truncated";
    EXPECT_EQ(points[2], (TPointExtended{10, -5})) << "as it stands";
    EXPECT_EQ(points[3], (TPointExtended{710, -55})) << "moved by the page's corner";
    EXPECT_EQ(order.size(), 1);

    // The next program starts without the last build's pages.
    f.sent.clear();
    f.controller.composition = nullptr;
    f.controller.CreateDrawing();
    EXPECT_EQ(f.controller.pages().count(), 0);
    EXPECT_EQ(f.codes(), (QList<int>{1, 30, 31, 32, 40, 50, 50}));
}
