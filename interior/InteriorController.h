#pragma once

#include "interior/InteriorViews.h"
#include "ports/InteriorPort.h"

#include <QObject>

#include <memory>

class QSqlRecord;

namespace boxcraft {

class ControlElements;
class EnclosurePort;
class MemTable;
class TDM;
struct AppState;
struct InteriorDataSets;

// The interior's reactions to its data sets: new terminals take their colour and DIN rail, a
// posted terminal brings the DIN rail rows, markers and legend numbers up to date, bridges belong
// to their terminal, and a changed rail template takes that rail's terminals off. Each reaction
// runs inside the action of the write that caused it.
class InteriorController : public QObject, public InteriorPort
{
    Q_OBJECT
public:
    InteriorController(TDM& dm, AppState& state, EnclosurePort& enclosure, QObject* parent = nullptr);
    ~InteriorController() override;

    // The colour a new terminal row gets when the current rail shows `shownRows` terminals.
    static int terminalColour(int shownRows);
    // The catalogue DIN rail a terminal of the given DIN rail type goes on by default.
    static int defaultDinRailForType(int dinRailType);

    // What the last insert into the chosen-terminal table found: an empty table, and its rail.
    bool terminalInsertFoundEmpty() const { return m_terminalInsertWasEmpty; }
    // The window part of the interior; until it is set the window steps do nothing.
    void setView(InteriorCanvasView* canvas) { m_canvas = canvas; }
    void setGrids(InteriorGridsView* grids) { m_grids = grids; }

    // InteriorPort. Start-up: the layout exists, empty, before anything reads it.
    void createLayout() override;
    void drawCanvasPlaces() override;
    void clearCanvas() override;
    void ensureCanvasLayers(int currentLayer) override;
    // The grids make their choosers at first use, owned by the main window: nothing to make ahead.
    void createChooserWindows() override {}
    void postPendingEdits() override;
    void closeChoosers() override;
    QStringList redrawControlElements() override;
    // Every terminal of the layout numbered again.
    void markUnmarkedTerminals() override;
    // Through the canvas when there is one; without, the layout alone.
    QStringList arrangeTerminals() override;
    int terminalInsertRail() const { return m_terminalInsertRail; }
    // The elements on the lid of a control station, with their place grid.
    ControlElements& controlElements() { return *m_controlElements; }
    LidSize sizesToFitControlElements() const override;

private:
    // Whether posting `row` over its present state in `terminals` changes the legend's order.
    static bool movesLegend(const MemTable& terminals, const QSqlRecord& row);
    void terminalBeforePost(QSqlRecord& row);
    void terminalPosted();
    void terminalsChanged();
    void templateEdited(const QSqlRecord& row);

    TDM& m_dm;
    const InteriorDataSets& m_sets;
    AppState& m_state;
    EnclosurePort& m_enclosure;
    std::unique_ptr<ControlElements> m_controlElements;
    InteriorCanvasView* m_canvas = nullptr;
    InteriorGridsView* m_grids = nullptr;
    bool m_terminalInsertWasEmpty = true;
    bool m_postMovesLegend = true;
    int m_terminalInsertRail = 1;
};

} // namespace boxcraft
