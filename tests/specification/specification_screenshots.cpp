// Pictures of the plates' and options' panel and of the specification panel over a real
// configuration (terminals on two rails with a bridge, glands with their accessories, a busbar,
// tag plates, options and painting) in the main window over a copy of the tests' catalogue, in
// English and in Russian; and the bill of that configuration exported as XLSX and CSV.
//
//   specification_screenshots OUTPUT_FOLDER      (run under a display, e.g. Xvfb)
#include "app/Configurator.h"
#include "app/MainActions.h"
#include "app/MainController.h"
#include "app/PageFrame.h"
#include "app/PageRegistry.h"
#include "app/TfrmMain.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "enclosure/EnclosureController.h"
#include "enclosure/ui/EnclosurePage.h"
#include "interior/Buses.h"
#include "interior/TerminalChoice.h"
#include "specification/PlatesController.h"
#include "specification/SpecificationExport.h"
#include "specification/ui/EnclosureOptionsPanel.h"
#include "specification/ui/SpecificationPanel.h"
#include "support/ScreenshotTools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace boxcraft;
using namespace boxcraft::test;

namespace {

// A gland row as the gland page writes it.
void addGland(TDM& dm, int id, int catalogueId, int type, int count, const QString& side, bool locknut,
              bool earthTag)
{
    // Name, article, maker and thread of the catalogue gland; an unknown catalogue id adds no row.
    const QList<QSqlRecord> gland = dm.records(
        QStringLiteral("SELECT VC_NAME, VEXO_CODE, MANUFACTURER, RAZMER FROM VVODI WHERE N_ID = :ID"),
        {{QStringLiteral("ID"), catalogueId}});
    if (gland.isEmpty())
        return;
    // Locknut goes into B_VALUE_1 and earth tag into B_VALUE_3; the catalogue maker fills
    // N_OWNER_ID and its size VC_VALUE_2.
    dm.execute(
        QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, N_COLOR, "
                       "V_VALUE_1, VC_VALUE_2, VEXO_CODE, N_OWNER_ID, B_VALUE_1, B_VALUE_2, B_VALUE_3, "
                       "B_VALUE_4, N_VALUE_5) VALUES (:ID, :T, :ITEM, :N, :NAME, 536870911, :SIDE, :THREAD, "
                       ":CODE, :OWNER, :LN, 0, :ET, 0, 400)"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("T"), type},
         {QStringLiteral("ITEM"), catalogueId},
         {QStringLiteral("N"), count},
         {QStringLiteral("NAME"), gland[0].value(0)},
         {QStringLiteral("SIDE"), side},
         {QStringLiteral("THREAD"), gland[0].value(3)},
         {QStringLiteral("CODE"), gland[0].value(1)},
         {QStringLiteral("OWNER"), gland[0].value(2)},
         {QStringLiteral("LN"), locknut ? 1 : 0},
         {QStringLiteral("ET"), earthTag ? 1 : 0}});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    // Pictures and bills go to the folder given as the first argument, or else the current
    // directory, created if missing.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    // The catalogue is copied into a temporary folder so the run changes only the copy.
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("VEXO2.FDB"));
    if (!QFile::copy(QStringLiteral(BOXCRAFT_TEST_CATALOGUE), catalogue))
        return 1;
    // The copy is made readable and writable by its owner.
    QFile::setPermissions(catalogue, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir().mkpath(dir.filePath(QStringLiteral("Lang")));
    for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
        QFile::copy(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(name),
                    dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
    // Settings live in the temporary folder; language "2" starts the interface in English, with
    // "FirstStart" set to "0".
    UserSettingsStore store(dir.filePath(QStringLiteral("user/registry.ini")));
    store.writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    PrintedMessages messages;

    Configurator root({AppPaths(dir.path()), &store, &messages, {}});
    TfrmMain window(root, messages);
    TDM& dm = root.dm();
    AppState& state = root.state();
    PlatesController& plates = root.plates();

    // The options panel where the Enclosure page holds it.
    auto* options = new EnclosureOptionsPanel(plates, state, dm.reference().MemTableEhV_COLOR);
    if (auto* page = window.findChild<EnclosurePage*>())
        page->setOptionsPanel(options);
    window.resize(1400, 860);
    window.move(0, 0);
    window.show();
    settle(300);

    // Terminals on rails 1 and 2 with a bridge.
    TerminalChoice& choice = root.terminalChoice();
    const InteriorDataSets& sets = dm.interior();
    choice.openTerminalCatalogue();
    // Pairs of terminal id and count; the second rail takes only ids 12 and 71.
    const int wanted[][2] = {{10, 12}, {30, 4}, {12, 6}, {22, 2}, {71, 2}};
    for (int rail = 0; rail < 2; ++rail) {
        sets.ZTableDinRailsTemplates->setCurrentRow(rail);
        for (const auto& [terminalId, count] : wanted) {
            if (rail == 1 && terminalId != 12 && terminalId != 71)
                continue;
            const int at = sets.MemTableEhRefTerminals->findRow(QStringLiteral("N_TERMINAL_ID"), terminalId);
            // Ids missing from the catalogue are skipped.
            if (at < 0)
                continue;
            choice.writeTerminal(terminalFromCatalogue(sets.MemTableEhRefTerminals->record(at)),
                                 TerminalPlace::Append);
            // The terminal just appended is the last chosen row, so its count is set at count - 1.
            choice.setTerminalCount(sets.MemTableEhChoosenTerminals->count() - 1, count);
        }
        // A bridge is added only on the first rail, for its first chosen terminal, and only when
        // the catalogue offers one.
        if (rail == 0) {
            sets.MemTableEhChoosenTerminals->setCurrentRow(0);
            choice.openBridgesFor(choice.currentTerminalItemId());
            if (sets.ZQueryBridges->count() > 0)
                choice.writeBridge(bridgeFromCatalogue(sets.ZQueryBridges->record(0)), true);
        }
    }
    // Glands with locknuts and earth tags, an earth bolt, a blanking plug.
    {
        // Gland rows and legend numbering go in one action, committed once all rows exist so the
        // new rows get legend numbers.
        ActionScope action = dm.action();
        addGland(dm, 401, 400011, 30, 4, QStringLiteral("Side A"), true, false);
        addGland(dm, 402, 400013, 30, 2, QStringLiteral("Side B"), true, true);
        addGland(dm, 403, 400072, 30, 2, QStringLiteral("Side C"), false, false);
        addGland(dm, 404, 400100, 53, 1, QStringLiteral("Side D"), false, false);
        addGland(dm, 405, 400051, 32, 1, QStringLiteral("Side A"), false, false);
        dm.NumberLegend();
        action.commit();
    }
    // Rows were written by SQL, so the gland table is refreshed to show them.
    dm.glands().MemTableEhChoosenGlands->refresh();
    // A PE bar of own make on side A.
    root.buses().BusSlotChoose(1, 3);

    // A stainless body with its options, tag plates and paint.
    root.enclosure().cbMaterialChange(0);
    root.enclosure().enclosureCellClicked();
    plates.externalBracketsClicked(true);
    plates.externalHingeClicked(true);
    plates.mountingPlateClicked(true, false);
    plates.tagPlateClicked(1, true);
    plates.tagPlateHeightEdited(1, QStringLiteral("20"));
    plates.tagPlateWidthEdited(1, QStringLiteral("80"));
    plates.tagPlateTextEdited(1, QStringLiteral("JB-1 \"Pump station\""));
    plates.tagPlateClicked(2, true);
    plates.tagPlateMaterialChanged(2, TagPlate::StainlessSteel);
    plates.tagPlateFixingChanged(2, TagPlate::Riveted);
    plates.tagPlateHeightEdited(2, QStringLiteral("30"));
    plates.tagPlateWidthEdited(2, QStringLiteral("120"));
    plates.tagPlateTextEdited(2, QStringLiteral("Zone 1; IIC T6"));
    plates.paintingClicked(true);
    plates.paintColourChosen(QStringLiteral("RAL 5015"), 0xB37122);
    plates.surfaceChanged(1);

    // The specification panel is opened only when it is not already visible.
    if (!state.specificationPanel.visible)
        window.actions()->ActionSpecification->trigger();
    if (auto* split = window.findChild<QSplitter*>(QStringLiteral("SplitterMain"))) {
        QList<int> sizes = split->sizes();
        // The third pane becomes 520 wide and the second gives up the difference, so the total
        // stays: with 300, 800, 300 the sizes become 300, 580, 520.
        sizes[1] -= 520 - sizes[2];
        sizes[2] = 520;
        split->setSizes(sizes);
    }
    window.showPage(Page::Enclosure);
    // The specification is refreshed so the grabbed panel shows every row added above.
    dm.RefreshSpecification();
    settle(600);
    // The window was moved to 0, 0 and sized 1400 wide, so this screen region holds it.
    save(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1400, 900),
         out + QStringLiteral("/enclosure-options.png"));
    save(options->grab(), out + QStringLiteral("/options-panel.png"));
    save(window.specificationPanel()->grab(), out + QStringLiteral("/specification-panel.png"));

    // The bill as purchasing gets it.
    QString error;
    // The CSV is written only when the XLSX export succeeded; either failure prints the one error
    // text.
    if (!window.specificationPanel()->exportTo(out + QStringLiteral("/specification.xlsx"), &error) ||
        !window.specificationPanel()->exportTo(out + QStringLiteral("/specification.csv"), &error))
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));

    // Russian.
    window.cbInterfaceLanguage()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to switch the
    // interface language.
    emit window.cbInterfaceLanguage()->activated(0);
    // The options panel is redrawn in the new language before it is grabbed.
    options->showState();
    settle(600);
    save(options->grab(), out + QStringLiteral("/options-panel-ru.png"));
    save(window.specificationPanel()->grab(), out + QStringLiteral("/specification-panel-ru.png"));
    // The Russian workbook's result is not checked.
    window.specificationPanel()->exportTo(out + QStringLiteral("/specification-ru.xlsx"), &error);

    window.close();
    return 0;
}
