#include "interior/InteriorController.h"

#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/ControlElements.h"
#include "interior/DinRails.h"
#include "interior/TerminalLayout.h"
#include "ports/EnclosurePort.h"

#include <QSqlRecord>

namespace boxcraft {

namespace {

// Windows colour values (0x00BBGGRR), entries 1 to 15.
constexpr int kTerminalColours[15] = {0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                      0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00,
                                      0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x6B0E44};

} // namespace

int InteriorController::terminalColour(int shownRows)
{
    const int r = shownRows % 15;
    return kTerminalColours[(r == 0 ? 15 : r) - 1];
}

int InteriorController::defaultDinRailForType(int dinRailType)
{
    switch (dinRailType) {
    case 1:
        return 10;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 18;
    default:
        return 10;
    }
}

InteriorController::InteriorController(TDM& dm, AppState& state, EnclosurePort& enclosure, QObject* parent)
    : QObject(parent), m_dm(dm), m_sets(dm.interior()), m_state(state), m_enclosure(enclosure),
      m_controlElements(std::make_unique<ControlElements>(dm, state))
{
    MemTable* terminals = m_sets.MemTableEhChoosenTerminals;
    terminals->setNewRecordHook([this](QSqlRecord& r) {
        r.setValue(wt::N_COLOR, terminalColour(m_sets.MemTableEhChoosenTerminals->count()));
        r.setValue(wt::N_TYPE, int(wt::Terminal));
    });
    connect(terminals, &MemTable::beforeInsert, this, [this] {
        MemTable* t = m_sets.MemTableEhChoosenTerminals;
        m_terminalInsertWasEmpty = t->isEmpty();
        const int rail = t->value(t->currentRow(), wt::N_VALUE_3).toInt();
        m_terminalInsertRail = rail == 0 ? 1 : rail;
    });
    for (MemTable* t : {m_sets.MemTableEhChoosenTerminals, m_sets.MemTableEhChoosenTerminalsFull}) {
        t->setBeforePostHook([this, t](QSqlRecord& r) {
            m_postMovesLegend = movesLegend(*t, r);
            terminalBeforePost(r);
        });
        connect(t, &MemTable::rowPosted, this, &InteriorController::terminalPosted);
        connect(t, &MemTable::rowDeleted, this, [this] {
            m_state.ContentsChanged = true;
            m_state.gArranged = false;
            terminalsChanged();
        });
    }

    for (MemTable* t : {m_sets.MemTableEhChoosenBridge, m_sets.MemTableEhChoosenBridgeMounted})
        t->setNewRecordHook([this](QSqlRecord& r) {
            r.setValue(wt::N_TYPE, int(wt::Bridge));
            r.setValue(wt::N_VALUE_5, int(wt::MountedByMarking));
            MemTable* templates = m_sets.ZTableDinRailsTemplates;
            r.setValue(wt::N_VALUE_3,
                       templates->value(templates->currentRow(), QStringLiteral("N_DIN_RAIL_NO")));
        });

    auto elementsChanged = [this] {
        m_state.ContentsChanged = true;
        m_dm.RefreshSpecification();
    };
    connect(m_sets.MemTableEhChoosenCE, &MemTable::rowPosted, this, elementsChanged);
    connect(m_sets.MemTableEhChoosenCE, &MemTable::rowDeleted, this, elementsChanged);

    connect(m_sets.ZTableDinRailsTemplates, &MemTable::rowPosted, this, &InteriorController::templateEdited);
}

InteriorController::~InteriorController() = default;

LidSize InteriorController::sizesToFitControlElements() const
{
    // Brings every element's position up to date too: the left clearance may have changed.
    return m_controlElements->GetSizesToFitCE();
}

void InteriorController::createLayout()
{
    m_state.gDinRails = std::make_shared<TDinRails>();
}

void InteriorController::markUnmarkedTerminals()
{
    if (m_state.gDinRails)
        m_state.gDinRails->MarkAllUnmarkedTerminals();
}

void InteriorController::drawCanvasPlaces()
{
    if (m_canvas)
        m_canvas->drawCanvasPlaces();
}

void InteriorController::clearCanvas()
{
    if (m_canvas)
        m_canvas->clearCanvas();
}

void InteriorController::ensureCanvasLayers(int currentLayer)
{
    if (m_canvas)
        m_canvas->ensureCanvasLayers(currentLayer);
}

void InteriorController::postPendingEdits()
{
    if (m_grids)
        m_grids->postPendingEdits();
}

void InteriorController::closeChoosers()
{
    if (m_grids)
        m_grids->closeChoosers();
}

QStringList InteriorController::redrawControlElements()
{
    return m_canvas ? m_canvas->redrawControlElements() : QStringList();
}

QStringList InteriorController::arrangeTerminals()
{
    if (m_canvas)
        return m_canvas->arrangeTerminals();
    if (!m_state.gDinRails)
        return {};
    const LayoutBuildResult result = BuildLayoutFromTerminals(m_dm, *m_state.gDinRails);
    m_state.gArranged = true;
    return result.refused;
}

bool InteriorController::movesLegend(const MemTable& terminals, const QSqlRecord& row)
{
    // The legend follows the rows' order: a new row, or another rail or place within it, moves
    // numbers; a new count or terminal article does not.
    const int old = terminals.findRow(wt::N_ID, row.value(wt::N_ID));
    if (old < 0)
        return true;
    for (const QString& key : {wt::N_TYPE, wt::N_VALUE_3, wt::N_SORT_LOCAL})
        if (terminals.value(old, key) != row.value(key))
            return true;
    return false;
}

void InteriorController::terminalBeforePost(QSqlRecord& row)
{
    // A terminal joins the DIN rail its rail number already carries; the first one on a rail takes
    // the default rail of the catalogue terminal's DIN rail type.
    const QVariantList railsOfNumber = m_dm.column(
        QStringLiteral("SELECT N_VALUE_4 FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = 1 AND N_VALUE_3 = :RAIL"),
        {{QStringLiteral("RAIL"), row.value(wt::N_VALUE_3)}});
    QVariant dinRail = railsOfNumber.isEmpty() ? QVariant() : railsOfNumber.last();
    if (dinRail.isNull()) {
        // The row's own catalogue terminal decides; without one, the terminal current in the catalogue.
        const QVariantList types =
            m_dm.column(QStringLiteral("SELECT N_DIN_TYPE_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_ID = :ID"),
                        {{QStringLiteral("ID"), row.value(wt::N_ITEM_ID)}});
        int type = 0;
        MemTable* catalogue = m_sets.MemTableEhRefTerminals;
        if (!types.isEmpty())
            type = types.first().toInt();
        else if (catalogue->isOpen())
            type = catalogue->value(catalogue->currentRow(), QStringLiteral("N_DIN_RAIL_TYPE_ID")).toInt();
        dinRail = defaultDinRailForType(type);
    }
    row.setValue(wt::N_VALUE_4, dinRail);
}

void InteriorController::terminalPosted()
{
    m_state.ContentsChanged = true;
    m_state.gArranged = false;
    // One chain, stopped by its first failure; the write that caused it rolls back with it.
    m_dm.renewRowsOfTerminals(m_enclosure.enclosureDinRailWidth(), m_postMovesLegend);
    terminalsChanged();
}

void InteriorController::terminalsChanged()
{
    // Both terminal tables show the same rows: a change through one is read by the other too.
    m_sets.MemTableEhChoosenTerminals->invalidate();
    m_sets.MemTableEhChoosenTerminalsFull->invalidate();
    m_dm.RefreshSpecification();
    m_sets.ZQueryChoosenDinRails->refresh();
}

void InteriorController::templateEdited(const QSqlRecord& row)
{
    // A rail given another DIN rail loses its terminals (and their bridges and DIN rail row):
    // every copy that showed them is read again, not only the template's own terminals.
    if (!m_dm.runProcedure(QStringLiteral("DELETE_ALL_TERMINALS_FROM_RAIL"),
                           {{QStringLiteral("N_RAIL_NO"), row.value(QStringLiteral("N_DIN_RAIL_NO"))}}))
        return;
    m_state.ContentsChanged = true;
    m_state.gArranged = false;
    m_dm.reopenWorkingSetTables();
}

} // namespace boxcraft
