#pragma once

#include "common/AppPaths.h"
#include "interior/InteriorViews.h"
#include "interior/TerminalChoice.h"

#include <QWidget>

class QAction;
class QLabel;
class QTableView;
class QToolBar;

namespace boxcraft {

class MemTableColumns;
class TDM;
class TfrmBridgesChoose;
class TfrmColorChoose;
class TfrmTerminalChoose;
struct AppState;
struct InteriorDataSets;

// The terminal side of the "DinRails" page: the rail templates ("Din Rail No", "Din Rail"), the
// terminals of the template under the cursor with their tool bar, and the plug-in bridges of the
// terminal under the cursor (loose ones with their tool bar, and those placed by the marking). The
// grids show the data sets; every change goes through TerminalChoice as one user action. Actions
// that would write a row belonging to nothing (a terminal without a rail template, a bridge
// without a terminal row) are disabled while that is so.
class TerminalGridsPanel : public QWidget, public InteriorGridsView
{
    Q_OBJECT
public:
    TerminalGridsPanel(TDM& dm, AppState& state, TerminalChoice& choice, const AppPaths& paths,
                       QWidget* parent = nullptr);
    ~TerminalGridsPanel() override;

    QTableView* templatesGrid() const { return m_templatesGrid; }
    QTableView* terminalsGrid() const { return m_terminalsGrid; }
    QTableView* bridgesGrid() const { return m_bridgesGrid; }
    QTableView* mountedBridgesGrid() const { return m_mountedGrid; }
    // The terminal tool bar; the marking and arrangement actions join it.
    QToolBar* terminalToolBar() const { return m_terminalBar; }
    QToolBar* bridgeToolBar() const { return m_bridgeBar; }
    QAction* addTerminalAction() const { return m_addTerminal; }
    QAction* insertTerminalAction() const { return m_insertTerminal; }
    QAction* deleteTerminalAction() const { return m_deleteTerminal; }
    QAction* addBridgeAction() const { return m_addBridge; }
    QAction* deleteBridgeAction() const { return m_deleteBridge; }

    // The drop-downs, created on first use with the panel's window as owner and translated then.
    TfrmTerminalChoose* terminalChooser();
    TfrmBridgesChoose* bridgesChooser();
    TfrmColorChoose* colourChooser();
    // Closes any open drop-down (the window's close, a change of page).
    void closeChoosers() override;
    void postPendingEdits() override;
    // A change of the interface language: the drop-downs made so far take the new texts, the
    // terminal grid the catalogue's names in that language.
    void translateChoosers();

    // The drop-down of the "Terminal" cell of a row, and what the tool bars do. Each waits for the
    // drop-down and writes the choice; the result says what happened.
    ChoiceResult chooseTerminalForRow(int row);
    ChoiceResult addTerminal(TerminalPlace place);
    ChoiceResult chooseBridgeForRow(int row, bool newRow);

private:
    void buildTemplates();
    void buildTerminals();
    void buildBridges();
    void updateActions();
    QString dictionaryPath() const;
    bool editTemplateRail(int row, const QVariant& dinRailId);
    // The rectangle of a grid cell (or, without a row, of the grid's last row position) that a
    // drop-down hangs under.
    QRect cellArea(QTableView* grid, int row, int column) const;

    TDM& m_dm;
    const InteriorDataSets& m_sets;
    AppState& m_state;
    TerminalChoice& m_choice;
    AppPaths m_paths;

    QTableView* m_templatesGrid = nullptr;
    QTableView* m_terminalsGrid = nullptr;
    QTableView* m_bridgesGrid = nullptr;
    QTableView* m_mountedGrid = nullptr;
    MemTableColumns* m_templates = nullptr;
    MemTableColumns* m_terminals = nullptr;
    MemTableColumns* m_bridges = nullptr;
    MemTableColumns* m_mounted = nullptr;
    QToolBar* m_terminalBar = nullptr;
    QToolBar* m_bridgeBar = nullptr;
    QAction* m_addTerminal = nullptr;
    QAction* m_insertTerminal = nullptr;
    QAction* m_deleteTerminal = nullptr;
    QAction* m_addBridge = nullptr;
    QAction* m_deleteBridge = nullptr;
    QLabel* m_railChangeText = nullptr;
    QLabel* m_railChangeCaption = nullptr;

    TfrmTerminalChoose* m_terminalChooser = nullptr;
    TfrmBridgesChoose* m_bridgesChooser = nullptr;
    TfrmColorChoose* m_colourChooser = nullptr;
    bool m_choosing = false;
};

} // namespace boxcraft
