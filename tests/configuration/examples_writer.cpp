// Writes the sample configurations of examples/ the way a user makes them: in the real main
// window over a copy of the tests' catalogue, every choice through the program's own handlers,
// then "Save". Run it again when the catalogue's sample data change (not a test):
//
//   examples_writer OUTPUT_FOLDER [SCREENSHOT_FOLDER]
//
// With a screenshot folder, the junction box is loaded back and its Enclosure and General
// parameters pages are pictured.
#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "enclosure/EnclosureController.h"
#include "glands/GlandsController.h"
#include "interior/Buses.h"
#include "interior/InteriorController.h"
#include "interior/TerminalChoice.h"
#include "interior/canvas/ControlElementsPage.h"
#include "interior/canvas/LayoutCanvasPanel.h"
#include "interior/canvas/LidElementsTool.h"
#include "interior/canvas/TLibShowFrm.h"
#include "specification/PlatesController.h"
#include "support/ScreenshotTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace boxcraft;

namespace {

// Prints every warning and error the program raises to stderr instead of showing it, and counts
// them; main turns a nonzero count into exit status 1, so a run that wrote all its files can still
// fail.
struct PrintedMessages : UserMessages
{
    // Number of warnings and errors printed so far; both kinds count alike.
    int count = 0;
    void warning(const QString& text, const QString& caption) override { print("warning", text, caption); }
    void error(const QString& text, const QString& caption) override { print("error", text, caption); }
    void print(const char* kind, const QString& text, const QString& caption)
    {
        ++count;
        // Each line reads kind, caption, then text, e.g. "error: Caption: text".
        std::fprintf(stderr, "%s: %s: %s\n", kind, qPrintable(caption), qPrintable(text));
    }
};

// Lets queued events and timers run after a page switch or a load: ten rounds of event processing
// with a 10 ms sleep after each, about 100 ms in all, so the window is drawn before a grab or the
// next step.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// Any step that cannot be done the way a user would do it stops the whole run with status 1,
// leaving the files already written in the output folder.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "examples_writer: %s\n", what);
    std::exit(1);
}

// The user's choices, each through the handler its control calls.
class User
{
public:
    // Holds references only; root and window must outlive the User.
    User(Configurator& root, TfrmMain& window) : m_root(root), m_window(window) {}

    TDM& dm() { return m_root.dm(); }

    // Runs a query and returns the first value of its first column as an int; an empty result
    // yields 0, because QList::value gives a default QVariant when the index is out of range.
    int first(const QString& sql) { return dm().column(sql).value(0).toInt(); }

    // Makes the rail template with that N_DIN_RAIL_NO current, so the terminals added next go onto
    // that rail.
    void showRail(int rail)
    {
        MemTable* templates = dm().interior().ZTableDinRailsTemplates;
        const int row = templates->findRow(QStringLiteral("N_DIN_RAIL_NO"), rail);
        if (row < 0)
            fail("no rail template");
        templates->setCurrentRow(row);
    }
    // A catalogue terminal appended to the current rail, with its quantity.
    void terminal(int terminalId, int count)
    {
        TerminalChoice& choice = m_root.terminalChoice();
        // The catalogue is opened as the user opens it, and the record is then looked up by
        // N_TERMINAL_ID in the table that opening fills.
        if (!choice.openTerminalCatalogue())
            fail("terminal catalogue");
        MemTable* catalogue = dm().interior().MemTableEhRefTerminals;
        const int row = catalogue->findRow(QStringLiteral("N_TERMINAL_ID"), terminalId);
        if (row < 0 || choice.writeTerminal(terminalFromCatalogue(catalogue->record(row)),
                                            TerminalPlace::Append) != ChoiceResult::Written)
            fail("terminal");
        MemTable* rows = dm().interior().MemTableEhChoosenTerminals;
        // The chosen-terminal rows are synced before they are counted; the quantity then goes to
        // the last row, where Append placed the new terminal.
        rows->sync();
        if (choice.setTerminalCount(rows->count() - 1, count) != ChoiceResult::Written)
            fail("terminal count");
    }
    // A loose bridge for the last terminal row of the current rail.
    void bridge()
    {
        TerminalChoice& choice = m_root.terminalChoice();
        MemTable* rows = dm().interior().MemTableEhChoosenTerminals;
        // The last terminal row is made current first, because the bridge list is opened for the
        // current terminal's item id.
        rows->setCurrentRow(rows->count() - 1);
        if (!choice.openBridgesFor(choice.currentTerminalItemId()) ||
            dm().interior().ZQueryBridges->isEmpty())
            fail("no bridge for the terminal");
        // The first bridge the catalogue offers for that terminal is taken.
        const ChosenBridge b = bridgeFromCatalogue(dm().interior().ZQueryBridges->record(0));
        if (choice.writeBridge(b, true) != ChoiceResult::Written)
            fail("bridge");
    }
    // A catalogue gland on a side, with its quantity and accessories.
    void gland(int glandId, const QString& side, int count, bool locknut, bool earthTag)
    {
        GlandChoice& choice = m_root.glands().choice();
        if (!choice.openGlandCatalogue())
            fail("gland catalogue");
        MemTable* catalogue = dm().glands().MemTableEhRefGlands;
        const int row = catalogue->findRow(QStringLiteral("N_ID"), glandId);
        if (row < 0 ||
            choice.writeGland(-1, glandFromCatalogue(catalogue->record(row))) != GlandEdit::Written)
            fail("gland");
        MemTable* rows = dm().glands().MemTableEhChoosenGlands;
        rows->sync();
        // The new gland is taken to be the last chosen row; side, quantity and the two accessory
        // flags are set on that row in turn, and the first step that is not written stops the run.
        const int last = rows->count() - 1;
        if (choice.setSide(last, side) != GlandEdit::Written ||
            choice.setCount(last, count) != GlandEdit::Written ||
            choice.setFlag(last, QStringLiteral("B_VALUE_1"), locknut) != GlandEdit::Written ||
            choice.setFlag(last, QStringLiteral("B_VALUE_3"), earthTag) != GlandEdit::Written)
            fail("gland settings");
    }
    // Places the chosen terminals on the rails as the canvas's own Arrange command does.
    void arrange() { m_window.layoutCanvas()->Arrange(); }
    void showEnclosure()
    {
        m_window.showPage(Page::Enclosure);
        settle();
    }
    void save(const QString& path)
    {
        // Saving is done from the General parameters page, and the type code is rebuilt just
        // before, so the file and the line printed on stdout carry the code of the finished
        // configuration.
        m_window.showPage(Page::GeneralParameters);
        m_root.enclosure().rebuildTypeCode();
        if (!m_window.saveConfiguration(path))
            fail("save");
        // One stdout line per file: its path and the enclosure's type code.
        std::printf("%s: %s\n", qPrintable(path), qPrintable(m_root.enclosure().typeCode()));
    }

private:
    Configurator& m_root;
    TfrmMain& m_window;
};

// The drawing's designation is made of the four project fields: "UPG-2." + code + "." + "00" + " "
// + "СБ" (an assembly drawing of the plant's unit UPG-2).
void titleBlock(AppState& s, const QString& name, const QString& code, const QString& englishName)
{
    TitleBlock& t = s.titleBlock;
    t.projectName[0] = QStringLiteral("UPG-2.");
    t.projectName[1] = code;
    t.projectName[2] = QStringLiteral("00");
    t.projectName[3] = QStringLiteral("СБ");
    // Index 0 of each two-part field takes the Russian text and index 1 the English one, as
    // drawingName takes name and then englishName.
    t.designed[0] = QStringLiteral("Петров");
    t.designed[1] = QStringLiteral("Petrov");
    t.inspector[0] = QStringLiteral("Сидоров");
    t.inspector[1] = QStringLiteral("Sidorov");
    t.drawingName[0] = name;
    t.drawingName[1] = englishName;
    t.specification[0] = QStringLiteral("Спецификация");
    t.specification[1] = QStringLiteral("Specification");
    // All three signature dates get the same fixed value.
    t.designedDate = t.inspectorDate = t.approvedDate = QDate(2026, 12, 1);
    t.drawingNote = QStringLiteral("1. Кабельные вводы затянуть моментом по паспорту.\n"
                                   "2. Cable glands tightened to the torque of their data sheet.");
}

// A junction box: two rails of terminals with bridges, PE and screen bars, glands on all four
// sides, two tag plates, painting, brackets and both type plates.
void junctionBox(Configurator& root, User& u, const QString& path)
{
    // false selects the junction box kind here; controlStation passes true.
    root.controller().switchProductKind(false);
    root.enclosure().cbMaterialChange(4); // aluminium
    root.controller().selectExType(0);
    root.controller().selectLowerTemperature(6); // -20
    // The upper temperature is chosen by the position of "40" in the list the state offers, not by
    // a fixed index.
    root.controller().selectUpperTemperature(
        int(root.state().general.tempUp.items.indexOf(QStringLiteral("40"))));
    // Only active DIN terminals of type 1 with a width and at least one bridge bond qualify, in
    // ascending id order, so bridge() below has a bridge to find.
    const QString railOne = QStringLiteral(
        "SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND N_DIN_TYPE_ID = 1 AND "
        "N_WIDTH > 0 AND (C_ACTIVE IS NULL OR C_ACTIVE = 1) AND N_TERMINAL_ID IN (SELECT N_TERMINAL_ID FROM "
        "ITEMS_TERMINALS_BRIDGES_BONDS) "
        "ORDER BY N_TERMINAL_ID");
    const QVariantList terminals = root.dm().column(railOne);
    // Two kinds are needed: the first is bridged on both rails, the second stands unbridged on
    // rail 1.
    if (terminals.size() < 2)
        fail("terminals with bridges");
    // Rail 1 gets 10 of the first kind, bridged, then 4 of the second; rail 2 gets 6 of the first
    // kind, bridged. Each bridge call follows its terminal, since bridge() acts on the last row.
    u.showRail(1);
    u.terminal(terminals[0].toInt(), 10);
    u.bridge();
    u.terminal(terminals[1].toInt(), 4);
    u.showRail(2);
    u.terminal(terminals[0].toInt(), 6);
    u.bridge();
    u.arrange();
    // Bus ids are looked up by their code; a code missing from the catalogue gives id 0 through
    // first().
    root.buses().BusSlotChoose(
        1, u.first(QStringLiteral("SELECT N_BUS_ID FROM BUSES WHERE VC_VEXO_CODE = 'BB-10'")));
    root.buses().BusSlotChoose(
        4, u.first(QStringLiteral("SELECT N_BUS_ID FROM BUSES WHERE VC_VEXO_CODE = 'BB-06'")));
    // Only glands with a seal, locknut, earth tag and type qualify, so both accessory flags can be
    // set on them.
    const QVariantList glands = root.dm().column(
        QStringLiteral("SELECT N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND N_LOCKNUT_ID IS NOT NULL AND "
                       "N_EARTHTAG_ID IS NOT NULL AND N_TYPE IS NOT NULL ORDER BY N_ID"));
    if (glands.size() < 2)
        fail("glands with accessories");
    // The two gland kinds alternate over the four sides: A gets 2 with locknut, B 1 with both, C 1
    // with earth tag, D 2 with neither.
    u.gland(glands[0].toInt(), QStringLiteral("Side A"), 2, true, false);
    u.gland(glands[1].toInt(), QStringLiteral("Side B"), 1, true, true);
    u.gland(glands[0].toInt(), QStringLiteral("Side C"), 1, false, true);
    u.gland(glands[1].toInt(), QStringLiteral("Side D"), 2, false, false);
    // The bars stand on a mounting plate: any enclosure of the size takes them.
    root.plates().mountingPlateClicked(true, true);
    // The Enclosure page is shown before the plates are edited and once more before saving.
    u.showEnclosure();
    PlatesController& p = root.plates();
    // Tag plate 1 is 20 by 80 with its text; tag plate 2 also gets a material and a fixing choice
    // before its size and text.
    p.tagPlateClicked(1, true);
    p.tagPlateHeightEdited(1, QStringLiteral("20"));
    p.tagPlateWidthEdited(1, QStringLiteral("80"));
    p.tagPlateTextEdited(1, QStringLiteral("JB-101"));
    p.tagPlateClicked(2, true);
    p.tagPlateMaterialChanged(2, 0);
    p.tagPlateFixingChanged(2, 1);
    p.tagPlateHeightEdited(2, QStringLiteral("30"));
    p.tagPlateWidthEdited(2, QStringLiteral("100"));
    p.tagPlateTextEdited(2, QStringLiteral("Ex e — не открывать под напряжением"));
    p.paintingClicked(true);
    // The colour is passed as one integer with 215 in each of its three low bytes: 215 + 215·256 +
    // 215·65536 = 14145495.
    p.paintColourChosen(QStringLiteral("RAL 7035"), 215 + 215 * 256 + 215 * 65536);
    p.externalBracketsClicked(true);
    titleBlock(root.state(), QStringLiteral("Клеммная коробка JB-101"), QStringLiteral("JB-101"),
               QStringLiteral("Junction box JB-101"));
    // Registration fields are set in the state directly, not through handlers, and stay for the
    // later builders unless overwritten.
    root.state().registration.organization = QStringLiteral("ООО «Северный проект»");
    root.state().registration.clientCode = QStringLiteral("NP-7");
    u.showEnclosure();
    u.save(path);
}

// A control station: a dozen elements on the lid in three rows, glands on side C.
void controlStation(Configurator& root, TfrmMain& window, User& u, const QString& path)
{
    // true switches to the control station kind.
    root.controller().switchProductKind(true);
    root.enclosure().cbMaterialChange(0); // stainless steel without flange
    // Lid elements are chosen on the DIN rails page, which is shown and allowed to settle before
    // the page and canvas pointers are taken.
    window.showPage(Page::DinRails);
    settle();
    ControlElementsPage* page = window.controlElementsPage();
    LayoutCanvasPanel* canvas = window.layoutCanvas();
    MemTable* families = root.dm().interior().MemTableEhRefCE;
    struct Element
    {
        // Catalogue ids of the family and the member, and the element's row and column on the lid,
        // both counted from 1.
        int family, member, row, column;
    };
    const Element lid[] = {
        {300003, 300301, 1, 1}, {300003, 300302, 1, 2}, {300003, 300303, 1, 3}, {300003, 300304, 1, 4},
        {300001, 300101, 2, 1}, {300001, 300102, 2, 2}, {300001, 300106, 2, 3}, {300001, 300107, 2, 4},
        {300004, 300401, 3, 1}, {300004, 300403, 3, 2}, {300005, 300502, 3, 3}, {300002, 300201, 3, 4},
    };
    for (const Element& e : lid) {
        // Choosing a family fills the library view with its members; a null view means the family
        // did not load.
        page->chooseFamily(families->findRow(QStringLiteral("N_COMPONENT_ID"), e.family));
        LibListView* list = page->LibShowFrm->mListView;
        if (!list)
            fail("control element family");
        bool dropped = false;
        // The member with the matching id is dropped at x = 100·column, y = 120 + 150·(row − 1),
        // so row 3, column 4 lands at (400, 420); it counts as dropped only when the lid tool
        // reports Placed.
        for (const TNodeDetails& m : list->members)
            if (m.nId == e.member)
                dropped = canvas->lidTool()
                              ->dropElement(m, list->libraryFile(),
                                            QPointF(100.0 * e.column, 120 + 150.0 * (e.row - 1)))
                              .outcome == ControlElements::DropOutcome::Placed;
        // A member missing from the family leaves dropped false and stops the run.
        if (!dropped)
            fail("control element");
    }
    // FIRST 1 keeps only the lowest-id gland that has a seal and a type; locknut and earth tag are
    // not required here.
    const int glandId =
        u.first(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND "
                               "N_TYPE IS NOT NULL ORDER BY N_ID"));
    // Three glands on side C, with locknut and earth tag both set.
    u.gland(glandId, QStringLiteral("Side C"), 3, true, true);
    u.showEnclosure();
    root.plates().surfaceChanged(1);
    root.plates().typePlateMaterialChanged(1);
    root.plates().sealableLidScrewClicked(false);
    titleBlock(root.state(), QStringLiteral("Пост управления ПУ-3"), QStringLiteral("CS-3"),
               QStringLiteral("Control station CS-3"));
    // The client code the junction box set is cleared, since the state carries over from one
    // builder to the next.
    root.state().registration.clientCode.clear();
    u.showEnclosure();
    u.save(path);
}

// A polyester box with a continuity plate on sides A to C.
void polyesterBox(Configurator& root, User& u, const QString& path)
{
    root.controller().switchProductKind(false);
    root.enclosure().cbMaterialChange(3); // polyester
    root.controller().selectExType(1);    // Ex i
    // FIRST 1 with DESC picks the highest id among the active type 1 DIN terminals, where the
    // other builders start from the lowest.
    const int terminalId = u.first(
        QStringLiteral("SELECT FIRST 1 N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND "
                       "N_DIN_TYPE_ID = 1 "
                       "AND N_WIDTH > 0 AND (C_ACTIVE IS NULL OR C_ACTIVE = 1) ORDER BY N_TERMINAL_ID DESC"));
    // A single rail: 8 of that terminal, with no bridge.
    u.showRail(1);
    u.terminal(terminalId, 8);
    u.arrange();
    const int glandId =
        u.first(QStringLiteral("SELECT FIRST 1 N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND "
                               "N_TYPE IS NOT NULL ORDER BY N_ID"));
    // The same gland twice, on sides A and C, each 2 with earth tag but no locknut.
    u.gland(glandId, QStringLiteral("Side A"), 2, false, true);
    u.gland(glandId, QStringLiteral("Side C"), 2, false, true);
    root.plates().continuityPlateChosen(5); // sides A-C
    u.showEnclosure();
    root.plates().tagPlateClicked(1, true);
    root.plates().tagPlateHeightEdited(1, QStringLiteral("15"));
    root.plates().tagPlateWidthEdited(1, QStringLiteral("60"));
    root.plates().tagPlateTextEdited(1, QStringLiteral("KIP-4 | 4-20 mA"));
    root.plates().typePlateAtexChanged(0);
    titleBlock(root.state(), QStringLiteral("Коробка КИП-4"), QStringLiteral("KIP-4"),
               QStringLiteral("Instrument box KIP-4"));
    // The client code cleared for the control station is set again.
    root.state().registration.clientCode = QStringLiteral("NP-7");
    u.showEnclosure();
    u.save(path);
}

// A larger junction box, whose bill runs to more than two specification sheets: four rails of
// five terminal rows each, ten glands with all their accessories, both type plates.
void largeJunctionBox(Configurator& root, User& u, const QString& path)
{
    // A fresh junction box: the switch to a control station and back clears what the last one left.
    root.controller().switchProductKind(true);
    root.controller().switchProductKind(false);
    root.enclosure().cbMaterialChange(0); // stainless steel
    root.controller().selectExType(0);
    const QVariantList terminals = root.dm().column(QStringLiteral(
        "SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND N_DIN_TYPE_ID = 1 AND "
        "N_WIDTH > 0 AND (C_ACTIVE IS NULL OR C_ACTIVE = 1) ORDER BY N_TERMINAL_ID"));
    // Five kinds are needed so each rail's five rows differ.
    if (terminals.size() < 5)
        fail("five kinds of terminals");
    // Each rail gets five rows; the kind index (rail + k) mod size shifts by one per rail and the
    // counts run 2 to 6. With exactly five kinds, rail 1 uses indices 1, 2, 3, 4, 0 and rail 4
    // uses 4, 0, 1, 2, 3.
    for (int rail = 1; rail <= 4; ++rail) {
        u.showRail(rail);
        for (int k = 0; k < 5; ++k)
            u.terminal(terminals[(rail + k) % terminals.size()].toInt(), 2 + k);
    }
    u.arrange();
    const QVariantList glands = root.dm().column(
        QStringLiteral("SELECT N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL AND N_LOCKNUT_ID IS NOT NULL AND "
                       "N_EARTHTAG_ID IS NOT NULL AND N_TYPE IS NOT NULL ORDER BY N_ID"));
    // One kind suffices; the ten glands cycle through however many there are.
    if (glands.isEmpty())
        fail("glands with accessories");
    const QStringList sides = {QStringLiteral("Side A"), QStringLiteral("Side B"), QStringLiteral("Side C"),
                               QStringLiteral("Side D")};
    // Ten glands, one each with both accessories, cycle the sides A to D, so sides A and B get
    // three glands and C and D two.
    for (int i = 0; i < 10; ++i)
        u.gland(glands[i % glands.size()].toInt(), sides[i % 4], 1, true, true);
    u.showEnclosure();
    root.plates().typePlateAtexChanged(1);
    root.plates().typePlateTrtsChanged(2); // Russian language
    root.plates().externalBracketsClicked(true);
    titleBlock(root.state(), QStringLiteral("Клеммная коробка JB-260"), QStringLiteral("JB-260"),
               QStringLiteral("Junction box JB-260"));
    // Every registration field is set here, overwriting what the earlier builders left.
    root.state().registration.object = QStringLiteral("УПГ-2, площадка 3");
    root.state().registration.organization = QStringLiteral("ООО «Северный проект»");
    root.state().registration.userName = QStringLiteral("Петров П. П.");
    root.state().registration.phone = QStringLiteral("+7 000 000-00-00");
    root.state().registration.clientCode = QStringLiteral("NP-7");
    u.showEnclosure();
    u.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before QApplication is constructed, since Qt chooses it then; the run
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without an output folder the run stops with status 2 before any window is built.
    if (argc < 2) {
        std::fprintf(stderr, "usage: examples_writer OUTPUT_FOLDER [SCREENSHOT_FOLDER]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The program folder is laid out in a temporary directory, which is removed when dir goes out
    // of scope at the end of main.
    QTemporaryDir dir;
    test::layOutProgramFolder(dir.path(), QStringLiteral(BOXCRAFT_TEST_CATALOGUE),
                              QStringLiteral(BOXCRAFT_TEST_RESOURCES));
    // The settings store lives in that folder as well; both keys are written before the
    // Configurator is built over it.
    UserSettingsStore store(dir.filePath(QStringLiteral("registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;
    // The Configurator gets the folder's paths, the store and the printing messages object, so
    // warnings reach stderr and the count.
    Configurator root({AppPaths(dir.path()), &store, &messages});
    TfrmMain window(root, messages);
    window.resize(1400, 900);
    window.show();
    // Called only after the main window is shown; events are settled before any choice is made.
    root.createWindowsAfterMainWindow();
    settle();
    // Files are written as a user with "." as the decimal separator writes them.
    QLocale::setDefault(QLocale::c());

    // The four builders run in this order over one root and window, each starting from the state
    // the last left; largeJunctionBox resets the product kind itself.
    User u(root, window);
    junctionBox(root, u, out + QStringLiteral("/junction-box.cfg"));
    controlStation(root, window, u, out + QStringLiteral("/control-station.cfg"));
    polyesterBox(root, u, out + QStringLiteral("/polyester-box.cfg"));
    largeJunctionBox(root, u, out + QStringLiteral("/junction-box-60.cfg"));
    if (argc > 2) {
        const QString pictures = QString::fromLocal8Bit(argv[2]);
        // The product kind is switched away first, so the junction box file is loaded over the
        // control station kind rather than over the configuration just saved.
        root.controller().switchProductKind(true);
        if (!window.loadConfiguration(out + QStringLiteral("/junction-box.cfg")))
            fail("load");
        settle();
        // The whole window is pictured right after the load, then each page below once it has
        // settled.
        window.grab().save(pictures + QStringLiteral("/configuration-loaded.png"));
        const std::pair<Page, const char*> pages[] = {{Page::Enclosure, "configuration-enclosure.png"},
                                                      {Page::DinRails, "configuration-rails.png"},
                                                      {Page::PEandScreenBars, "configuration-busbars.png"},
                                                      {Page::CableGlands, "configuration-glands.png"}};
        for (const auto& [page, name] : pages) {
            window.showPage(page);
            settle();
            window.grab().save(pictures + u'/' + QLatin1String(name));
        }
    }
    window.close();
    // Exit status is 0 only if no warning or error was printed during the whole run.
    return messages.count == 0 ? 0 : 1;
}
