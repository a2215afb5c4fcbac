/*
 * Builds and runs the terminal catalogue drop-down. The constructor puts a tree model over the
 * catalogue's id and parent fields, names the grid's text fields, sets fixed column widths and
 * sorts on the name column. prepare opens the catalogue through the TerminalChoice and switches
 * column 0 to the name field of the interface language. It then rebuilds the tree with only the
 * rows TerminalChoice::offeredFor accepts for the rail type and brings the cursor back to the row
 * it was on. Execute closes the window, clears the search box, prepares, runs the drop-down at the
 * host's area and turns the taken row into a ChosenTerminal.
 */
#include "interior/ui/TfrmTerminalChoose.h"

#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "interior/ui/CatalogueTreeModel.h"
#include "interior/ui/NaturalSortProxy.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include <iterator>

namespace boxcraft {

namespace {

// Interface language 1 is Russian: the catalogue's Russian names.
QString nameField(int language)
{
    // Any value other than 1, including 2 and an unset language, gives the English names.
    return language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME_ENG");
}

} // namespace

TfrmTerminalChoose::TfrmTerminalChoose(TerminalChoice& choice, MemTable* catalogue, const AppState& state,
                                       QWidget* owner)
    : CatalogueChooser(catalogue, QStringLiteral("frmTerminalChoose"),
                       QStringLiteral("ActionToolBarTerminalChoose"), owner),
      m_choice(choice), m_state(state)
{
    setWindowTitle(tr("Terminals"));
    // The model is given this window as its parent. Its first column starts on VC_NAME_ENG;
    // prepare points it at the interface language's name field.
    auto* model =
        new CatalogueTreeModel(catalogue, QStringLiteral("N_TERMINAL_ID"), QStringLiteral("N_PARENT_ID"),
                               // The design-time titles; the language files give them with units.
                               {{QStringLiteral("VC_NAME_ENG"), tr("Terminal")},
                                {QStringLiteral("VC_MANUFACTURER_CODE"), tr("Manufacrurer's code")},
                                {QStringLiteral("N_CROSS_SECTION"), tr("Section")},
                                {QStringLiteral("N_CURRENT"), tr("Current")},
                                {QStringLiteral("N_VOLTAGE"), tr("Voltage")},
                                {QStringLiteral("N_WIDTH"), tr("Width")},
                                {QStringLiteral("LENG"), tr("Length")},
                                {QStringLiteral("N_HEIGHT"), tr("Height")},
                                {QStringLiteral("VC_MANUFACTURER"), tr("Manufacturer")},
                                {QStringLiteral("VC_VEXO_CODE"), tr("Vexo code")},
                                {QStringLiteral("B_ATEX"), tr("ATEX"), GridColumn::Check},
                                {QStringLiteral("B_TRTS"), tr("TR TS"), GridColumn::Check},
                                {QStringLiteral("B_IEC"), tr("IECEx"), GridColumn::Check}},
                               this);
    // Both name fields are in this list, so the list is the same whichever one column 0 shows.
    setUpGrid(model, QStringLiteral("DBGridEhTerminals"),
              {QStringLiteral("VC_NAME_ENG"), QStringLiteral("VC_NAME_RUS"),
               QStringLiteral("VC_MANUFACTURER_CODE"), QStringLiteral("VC_VEXO_CODE")});
    // Widths that show a whole row, names in full, within the drop-down's width.
    const int widths[] = {290, 130, 85, 70, 70, 70, 75, 75, 110, 80, 50, 50, 50};
    // One width per model column, in the order of the column list above: thirteen columns,
    // thirteen widths.
    for (int c = 0; c < int(std::size(widths)); ++c)
        grid()->setColumnWidth(c, widths[c]);
    // Names with numbers in the order people read them: "AK 2.5" before "AK 10".
    grid()->sortByColumn(0, Qt::AscendingOrder);
}

bool TfrmTerminalChoose::prepare(int dinRailType)
{
    // When the catalogue cannot be opened, the tree is not rebuilt and keeps what it showed
    // before.
    if (!m_choice.openTerminalCatalogue())
        return false;
    // Read before the rebuild, so showTree can put the cursor back on the catalogue row it was on.
    const int keep = m_catalogue->currentRow();
    model()->setColumnField(0, nameField(m_state.CurrentLanguage));
    const MemTable& catalogue = *m_catalogue;
    // The filter is asked once per catalogue row and keeps the row when offeredFor accepts it for
    // the rail type. A rail type of 0 means every terminal.
    model()->rebuild([&catalogue, dinRailType](int row) {
        return TerminalChoice::offeredFor(catalogue, row, dinRailType);
    });
    showTree(keep);
    return true;
}

bool TfrmTerminalChoose::Execute(QWidget* host, const QRect& hostArea, ChosenTerminal* chosen)
{
    AbsoluteClose();
    searchBox()->clear();
    // The rail type is read from the current template on every call, so a template change between
    // calls is picked up.
    if (!prepare(m_choice.templateDinRailType()))
        return false;
    grid()->setFocus();
    // On Cancel, Escape or a click elsewhere, `chosen` is left as it was.
    if (!runAt(host, hostArea))
        return false;
    // OK on a group row takes nothing: only a terminal can go on a rail.
    const int row = takenRow();
    // A negative row means a group row was taken.
    if (row < 0)
        return false;
    // `chosen` may be null; the call then only reports whether a terminal was taken.
    if (chosen)
        *chosen = terminalFromCatalogue(m_catalogue->record(row));
    return true;
}

} // namespace boxcraft
