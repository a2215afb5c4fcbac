/*
 * Edits the terminal marks and plug-in bridges of each DIN rail. The dialog builds one
 * TMarkingGrid per rail in use and gives it a RailMarking loaded from that rail, plus callbacks
 * that look up bridges in the TDM. The grid shows the marking's rows, writes mark edits into its
 * marking, and offers plug or unplug menus on lane cells. The texts live in the hidden cbLMessages
 * combo: translate fills it from a dictionary, and showEvent copies it into titles, menu texts and
 * tooltips, so a translation reaches the grids at the next show. Every way of closing stores each
 * grid's marking back into its rail through done and writeBack.
 */
#include "interior/canvas/TfrmTerminalsMarking.h"

#include "common/Translation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace boxcraft {

// A rail number of 0 or less becomes 1, which is also the number in the object name, for example
// "gridMDin1". translate looks pages up by that name. The hidden columns keep each row's data as
// text.
TMarkingGrid::TMarkingGrid(int dinRailNo, QWidget* parent)
    : QTableWidget(0, 12, parent), m_dinRailNo(dinRailNo <= 0 ? 1 : dinRailNo), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("gridMDin%1").arg(m_dinRailNo));
    m_menu->setObjectName(QStringLiteral("popupmenuAvailableBridges"));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths for the first six columns only. Kind gets 0 and is hidden as well.
    const int widths[] = {32, 160, 40, 0, 32, 32};
    for (int c = 0; c < 6; ++c)
        setColumnWidth(c, widths[c]);
    for (int c : {int(Kind), int(GroupSlot), int(Position), int(Lane1Id), int(Lane2Id), int(Lane1Flag),
                  int(Lane2Flag)})
        setColumnHidden(c, true);
    horizontalHeader()->setStretchLastSection(false);
    // The selection in amber: the system's blue would look like a plugged bridge.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(0xff, 0xd8, 0x66));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    connect(this, &QTableWidget::cellClicked, this, &TMarkingGrid::cellClickedAt);
    // m_loading keeps refresh's own setItem calls, and the setText below, from being taken as user
    // edits. Grid rows start at 0 and marking rows at 1, so grid row 0 is marking row 1.
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_loading || column != Mark)
            return;
        m_marking.setMark(row + 1, item(row, column)->text());
        m_loading = true;
        item(row, column)->setText(m_marking.row(row + 1)->mark); // cut to three characters
        m_loading = false;
    });
}

// Titles beyond the column count are ignored, and columns without a title keep their header.
// showEvent passes seven titles, for RowNo to GroupSlot.
void TMarkingGrid::SetColumnTitles(const QStringList& titles)
{
    for (int c = 0; c < titles.size() && c < columnCount(); ++c) {
        auto* header = new QTableWidgetItem(titles[c]);
        setHorizontalHeaderItem(c, header);
    }
}

void TMarkingGrid::load(const RailMarking& marking)
{
    m_marking = marking;
    refresh();
}

// Every cell is rebuilt from m_marking under m_loading, so cellChanged ignores the rebuild.
// setItem deletes the item it replaces. Only the Mark cell of a terminal row is editable. A lane
// cell with a bridge turns blue and gets the bridge's name as its tooltip.
void TMarkingGrid::refresh()
{
    m_loading = true;
    const QList<MarkingRow>& rows = m_marking.rows();
    setRowCount(int(rows.size()));
    const QColor plugged(0x33, 0x66, 0xcc);
    for (int r = 0; r < rows.size(); ++r) {
        const MarkingRow& row = rows[r];
        auto set = [&](int column, const QString& text, bool editable = false) {
            auto* it = new QTableWidgetItem(text);
            it->setFlags(editable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                                  : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            setItem(r, column, it);
            return it;
        };
        set(RowNo, QString::number(r + 1));
        set(Name, shownName ? shownName(row.groupSlot) : row.name);
        // Marks are edited on terminals only.
        set(Mark, row.mark, row.terminal);
        set(Kind, row.terminal ? QStringLiteral("-1") : QStringLiteral("0"));
        for (int lane = 0; lane < 2; ++lane) {
            QTableWidgetItem* cell = set(Lane1 + lane, QString());
            const BridgeSlot& b = row.lane[lane];
            if (b.bridgeId > 0) {
                cell->setBackground(plugged);
                cell->setToolTip(bridgeInfo ? bridgeInfo(b.bridgeId).name : QString());
            }
            set(Lane1Id + lane, b.bridgeId > 0 ? QString::number(b.bridgeId) : QString());
            set(Lane1Flag + lane, b.flag ? QString::number(b.flag) : QString());
        }
        set(GroupSlot, QString::number(row.groupSlot));
        set(Position, QString::number(row.position));
    }
    m_loading = false;
}

// row starts at 0 and lane is 1 or 2, hence lane - 1 into the row's lanes. The menu is cleared
// first, so a row the marking lacks leaves it empty, and cellClickedAt then shows nothing.
// Otherwise it ends with one of three menus: the plugged bridge with Unplug, a disabled note, or
// the bridges on offer.
void TMarkingGrid::fillMenuFor(int row, int lane)
{
    m_menu->clear();
    const MarkingRow* r = m_marking.row(row + 1);
    if (!r)
        return;
    const BridgeSlot& here = r->lane[lane - 1];
    if (here.bridgeId > 0) {
        QAction* name =
            m_menu->addAction(bridgeInfo ? bridgeInfo(here.bridgeId).name : QString::number(here.bridgeId));
        name->setEnabled(false);
        m_menu->addSeparator();
        QAction* unplug = m_menu->addAction(unplugText);
        // -1 tells the unplug action apart from the bridge ids set on offered bridges.
        unplug->setData(-1);
        connect(unplug, &QAction::triggered, this, [this, row, lane] {
            m_marking.unplug(row + 1, lane);
            refresh();
        });
        return;
    }
    const QList<AvailableBridge> offered =
        availableBridges ? availableBridges(r->groupSlot) : QList<AvailableBridge>{};
    if (offered.isEmpty()) {
        // A click always answers: a terminal without bridges says so.
        m_menu->addAction(noBridgeText)->setEnabled(false);
        return;
    }
    // Positions free in this lane from here to the group's end or the next bridge.
    const int free = m_marking.GetNextGroupRow(row + 1, r->groupSlot, lane) - (row + 1);
    for (const AvailableBridge& b : offered) {
        // The caption puts the length first, as in "(3)Name". The action's data is the bridge id.
        QAction* a = m_menu->addAction(QStringLiteral("(%1)%2").arg(b.positions).arg(b.name));
        a->setData(b.id);
        // A bridge longer than the free run cannot be plugged here: shown, not offered.
        a->setEnabled(b.positions <= free);
        connect(a, &QAction::triggered, this, [this, row, lane, b] {
            m_marking.plug(row + 1, lane, b.id, b.positions);
            refresh();
        });
    }
}

// Only the two lane columns react. The menu opens at the clicked cell's top-right corner, mapped
// from the viewport to the screen.
void TMarkingGrid::cellClickedAt(int row, int column)
{
    if (column != Lane1 && column != Lane2)
        return;
    fillMenuFor(row, column == Lane1 ? 1 : 2);
    if (m_menu->isEmpty())
        return;
    const QRect cell = visualRect(model()->index(row, column));
    m_menu->popup(viewport()->mapToGlobal(cell.topRight()));
}

// The combo is hidden and only stores texts by index: 0 is the unplug text, 1 to 7 the column
// titles, 8 the no-bridge note, and 9 to 11 the header tooltips. The window title here is replaced
// when translate finds a caption.
TfrmTerminalsMarking::TfrmTerminalsMarking(TDinRails& rails, TDM& dm, QWidget* parent)
    : QDialog(parent), m_rails(rails), m_dm(dm)
{
    setObjectName(QStringLiteral("frmTerminalsMarking"));
    setWindowTitle(QStringLiteral("Terminals marking12"));
    resize(520, 560);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControlMarking"));
    m_pages->setTabPosition(QTabWidget::West);
    layout->addWidget(m_pages, 1);
    cbLMessages = new QComboBox(this);
    cbLMessages->setObjectName(QStringLiteral("cbLMessages"));
    cbLMessages->addItems(
        {QStringLiteral("Unplug"), QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("M"),
         QStringLiteral(" "), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral(" "),
         QStringLiteral("No plug-in bridge fits this terminal"),
         QStringLiteral("The terminal's mark, up to three characters: double-click to edit"),
         QStringLiteral("Bridge lane 1: click a cell to plug a bridge from this terminal on, or to "
                        "unplug the one shown"),
         QStringLiteral("Bridge lane 2: click a cell to plug a bridge from this terminal on, or to "
                        "unplug the one shown")});
    cbLMessages->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // One page per rail of the layout; every rail's marks and bridges can be edited.
    for (int slot = 1; slot <= TDinRails::kMaxRails; ++slot) {
        // Rail slots run from 1 to kMaxRails, and a slot with no rail in use gets no page.
        TDinRail* rail = rails.railInUse(slot);
        if (!rail)
            continue;
        auto* grid = new TMarkingGrid(slot, m_pages);
        RailMarking marking;
        marking.load(*rail);
        grid->bridgeInfo = [this](int id) { return findBridge(m_dm, id); };
        // The rail is looked up by slot at each click, not kept, so a rail that is gone yields no
        // bridges.
        grid->availableBridges = [this, slot](int groupSlot) {
            const TDinRail* r = m_rails.rail(slot);
            const TTerminalGroup* g = r ? r->group(groupSlot) : nullptr;
            return g ? boxcraft::availableBridges(m_dm, g->nItemId) : QList<AvailableBridge>{};
        };
        grid->load(marking);
        m_pages->addTab(grid, QStringLiteral("DIN rail #%1").arg(slot));
        m_grids << grid;
    }
}

// Sections are the dialog's object name (key "Caption"), "frmTerminalsMarking.cbLMessages" (keys
// "Item[i]"), and the dialog's name joined to each grid's name. Each current text is passed as the
// default when the dictionary lacks it.
void TfrmTerminalsMarking::translate(const QString& dictionaryPath)
{
    // The file is read once for all the dialog's texts: the caption, the list of texts and the
    // pages of the rails.
    DictionaryFile dictionary(dictionaryPath);
    setWindowTitle(dictionary.text(objectName(), QStringLiteral("Caption"), windowTitle()));
    const QString list = objectName() + QStringLiteral(".cbLMessages");
    for (int i = 0; i < cbLMessages->count(); ++i)
        cbLMessages->setItemText(
            i, dictionary.text(list, QStringLiteral("Item[%1]").arg(i), cbLMessages->itemText(i)));
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabText(i, dictionary.text(objectName() + u'.' + m_pages->widget(i)->objectName(),
                                               QStringLiteral("Caption"), m_pages->tabText(i)));
    dictionary.save();
}

// The rail pointer is taken now and kept in the callback. A group slot the rail lacks shows an
// empty name. refresh redraws the names at once.
void TfrmTerminalsMarking::showNames(const std::function<QString(const TTerminalGroup&)>& nameOf)
{
    for (TMarkingGrid* g : std::as_const(m_grids)) {
        const TDinRail* rail = m_rails.rail(g->DinRailNo());
        g->shownName = [rail, nameOf](int slot) {
            const TTerminalGroup* group = rail ? rail->group(slot) : nullptr;
            return group ? nameOf(*group) : QString();
        };
        g->refresh();
    }
}

// Runs at each show, so texts translated since the last show reach the grids. Items 1 to 7 become
// the titles of columns 0 to 6.
void TfrmTerminalsMarking::showEvent(QShowEvent* event)
{
    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << cbLMessages->itemText(i);
    for (TMarkingGrid* g : std::as_const(m_grids)) {
        g->SetColumnTitles(titles);
        g->unplugText = cbLMessages->itemText(0);
        g->noBridgeText = cbLMessages->itemText(8);
        // What the short titles "M", "B1" and "B2" stand for.
        const std::pair<int, int> hints[] = {
            {TMarkingGrid::Mark, 9}, {TMarkingGrid::Lane1, 10}, {TMarkingGrid::Lane2, 11}};
        for (const auto& [column, item] : hints)
            if (QTableWidgetItem* header = g->horizontalHeaderItem(column))
                header->setToolTip(cbLMessages->itemText(item));
    }
    QDialog::showEvent(event);
}

// Null when no grid has that rail number.
TMarkingGrid* TfrmTerminalsMarking::grid(int rail) const
{
    for (TMarkingGrid* g : m_grids)
        if (g->DinRailNo() == rail)
            return g;
    return nullptr;
}

// A grid whose rail the layout no longer has is skipped.
void TfrmTerminalsMarking::writeBack()
{
    for (TMarkingGrid* g : std::as_const(m_grids))
        if (TDinRail* rail = m_rails.rail(g->DinRailNo()))
            g->marking().store(*rail);
}

void TfrmTerminalsMarking::done(int result)
{
    // Closing is always allowed, and always keeps what was edited.
    writeBack();
    // The edits are stored before QDialog::done emits finished, so handlers of that signal already
    // see them in the rails.
    QDialog::done(result);
}

} // namespace boxcraft
