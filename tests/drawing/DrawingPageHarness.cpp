// A window that shows the Drawing page alone, for looking at it (screenshots under Xvfb):
//   drawing_page_harness DRW_PATH [PDF_PATH]
// It builds a test sheet (title block, enclosure views from the libraries, texts, lines and
// dimension lines) through the real build protocol, and saves it as PDF when asked.
#include "drawing/DrawingController.h"
#include "drawing/ui/DrawingPage.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

using namespace boxcraft;

namespace {

// Fills the fields every harness object shares; the count and scale start at 1 and the caller
// overwrites the rest.
TRecDrawObject make(int id, int type, const QString& block = QString(), const QString& file = QString())
{
    TRecDrawObject r;
    r.nId = id;
    r.nType = type;
    r.sTemplate = block;
    // A file given explicitly wins; a block without one takes its type's library from
    // BlockLibraryForType, and with no block the file stays as passed, empty by default.
    r.sTemplateFile = file.isEmpty() && !block.isEmpty() ? BlockLibraryForType(type) : file;
    r.sName = block;
    r.nCount = 1;
    r.nScale = 1;
    return r;
}

void text(DrawObjectStore& s, int& id, const QString& t, double x, double y, double h, int align = 1)
{
    // id is the caller's running counter: it is advanced before use, so after the call it holds
    // the id just stored and the next object continues from there.
    TRecDrawObject r = make(++id, 400);
    r.sName = t;
    r.strValue1() = QStringLiteral("BOXCRAFT_ISO");
    r.cPoint = {x, y};
    r.nHeight = h;
    // The alignment is carried in nCount, replacing the count of 1 set by make.
    r.nCount = align;
    r.bValue1 = true;
    s.StoreDrawObject(r);
}

void dimension(DrawObjectStore& s, int& id, double x1, double y1, double x2, double y2, bool horizontal,
               double offset)
{
    // Type 300 from (x1, y1) to (x2, y2); the orientation goes in bValue1 and the offset in
    // nOffset.
    TRecDrawObject r = make(++id, 300);
    r.sName = QStringLiteral("Dimention line");
    r.cPoint = {x1, y1};
    r.cPoint1 = {x2, y2};
    r.bValue1 = horizontal;
    r.nOffset = offset;
    r.strValue1() = QStringLiteral("<>");
    r.bPlaceAtLegend = true;
    s.StoreDrawObject(r);
}

// Enclosure 35.150.200.080 (code 34150200080): 200 wide, 150 high, 88 deep with its lid.
void testSheet(DrawingController& c)
{
    DrawObjectStore& s = c.store();
    // Cleared first so that running the composition again builds this sheet alone rather than
    // adding it to the objects already in the store.
    s.ClearDrawObjectStore();
    int id = 0;
    TRecDrawObject stamp = make(++id, 310, QStringLiteral("STAMP_A4_H"));
    s.StoreDrawObject(stamp);
    const QString code = QStringLiteral("box_34150200080");
    // The enclosure blocks share the code and differ only by suffix; each view is placed by its
    // own point.
    TRecDrawObject cover = make(++id, 25, code + QStringLiteral("_cover"));
    cover.cPoint = {160, -130};
    s.StoreDrawObject(cover);
    TRecDrawObject sideA = make(++id, 25, code + QStringLiteral("_sideA"));
    sideA.cPoint = {160, -235};
    s.StoreDrawObject(sideA);
    TRecDrawObject sideC = make(++id, 25, code + QStringLiteral("_sideC"));
    sideC.cPoint = {290, -130};
    s.StoreDrawObject(sideC);
    TRecDrawObject inside = make(++id, 25, code);
    inside.cPoint = {500, -130};
    s.StoreDrawObject(inside);
    // Two glands on side A: seen in the side view, on the cover's edge and in the interior.
    for (double x : {110.0, 210.0}) {
        // Each gland appears three times: above side A at y -275, in the interior shifted 340 to
        // the right (110 becomes 450, 210 becomes 550, either side of the interior view at 500),
        // and on the cover's edge at y -55.
        TRecDrawObject top = make(++id, 40, QStringLiteral("KF_E1_M20_top"));
        top.cPoint = {x, -275};
        s.StoreDrawObject(top);
        TRecDrawObject body = make(++id, 40, QStringLiteral("KF_E1_M20"));
        body.cPoint = {x + 340, -55};
        s.StoreDrawObject(body);
        TRecDrawObject outline = make(++id, 40, QStringLiteral("KF_E1_M20_trunc"));
        outline.cPoint = {x, -55};
        s.StoreDrawObject(outline);
        TRecDrawObject note = make(++id, 321);
        // Callout 1 goes to the gland at x 110 and 2 to the one at 210, each 5 right of and 5
        // below its top view.
        note.sName = x < 150 ? QStringLiteral("1") : QStringLiteral("2");
        note.strMark = QStringLiteral("M20x1.5");
        note.cPoint = {x + 5, -280};
        note.nHeight = 14;
        // Angles are stored in radians: -40° becomes about -0.698.
        note.nAngle = qDegreesToRadians(-40.0);
        s.StoreDrawObject(note);
    }
    // A DIN rail with a terminal group in the interior view.
    TRecDrawObject rail = make(++id, 10, QStringLiteral("DIN_TS_35_75"));
    // The rail is centred on the interior view at x 500: it starts 93 left of it and is 186 wide,
    // reaching 593.
    rail.cPoint = {500 - 93, -130};
    rail.nWidth = 186;
    s.StoreDrawObject(rail);
    TRecDrawObject terminals = make(++id, 1, QStringLiteral("AK_2_5_GREY"));
    // Twelve terminals of 5.2 span 62.4, so starting 31.2 left of 500 centres them there.
    terminals.cPoint = {500 - 31.2, -130};
    terminals.nCount = 12;
    terminals.nWidth = 5.2;
    s.StoreDrawObject(terminals);
    // The spans match the enclosure: 200 across (60 to 260), 150 high (-55 to -205), 88 deep (-235
    // to -323 and 290 to 378), then 50 and 100 between the glands' centres.
    dimension(s, id, 60, -55, 260, -55, true, -25);
    dimension(s, id, 60, -55, 60, -205, false, 40);
    dimension(s, id, 60, -235, 60, -323, false, 40);
    dimension(s, id, 290, -55, 378, -55, true, -25);
    dimension(s, id, 60, -275, 110, -275, true, -340);
    dimension(s, id, 110, -275, 210, -275, true, -340);
    TRecDrawObject leader = make(++id, 1001);
    leader.cPoint = {260, -205};
    leader.nHeight = 40;
    leader.nAngle = qDegreesToRadians(-30.0);
    s.StoreDrawObject(leader);
    text(s, id, QStringLiteral("Front view"), 160, -215, 3.5, 2);
    text(s, id, QStringLiteral("View A"), 160, -330, 3.5, 2);
    text(s, id, QStringLiteral("Interior"), 500, -215, 3.5, 2);
    text(s, id, QStringLiteral("JB-0815 junction box"), 512, -299, 5);
    text(s, id, QStringLiteral("Assembly drawing"), 512, -316, 3.5);
    text(s, id, QStringLiteral("Сборочный чертёж"), 512, -322, 2.5);
    text(s, id, QStringLiteral("Ex e IIC T6 Gb"), 512, -336, 3.5);
    text(s, id, QStringLiteral("boxcraft sample"), 577, -336, 3.5);
    text(s, id, QStringLiteral("1"), 597, -316, 3.5, 5);
    text(s, id, QStringLiteral("1"), 615, -316, 3.5, 5);
    text(s, id, QStringLiteral("Ivanov"), 458, -325, 2.5);
    text(s, id, QStringLiteral("Petrov"), 458, -330, 2.5);
    text(s, id, QStringLiteral("Sidorov"), 458, -345, 2.5);
    // The backslash-P inside the string separates the note's two lines, the same separator
    // LinesToBlockText puts after each line.
    text(s, id, QStringLiteral("1. Glands tightened to the maker's torque.\\P2. Earth continuity checked."),
         440, -200, 3, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Without the drawing program's path the harness exits with 2 before opening any window.
    if (args.size() < 2)
        return 2;
    DrawingController controller(args[1]);
    // The page's build runs testSheet as its composition instead of a real configuration.
    controller.composition = testSheet;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Drawing page"));
    auto* page = new DrawingPage(controller, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    window.resize(1300, 820);
    window.move(20, 20);
    window.show();
    // Deferred by half a second into the event loop so the window is already shown; the save is
    // sent once the create action's trigger has returned, and only when a second argument names
    // the PDF.
    QTimer::singleShot(500, &window, [&] {
        page->ActionCreateDrw->trigger();
        if (args.size() > 2)
            controller.SendDrawingCommand(SaveCommand, args[2]);
    });
    // The window stays open until closed by hand; the event loop's exit code is returned.
    return app.exec();
}
