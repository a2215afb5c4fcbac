#pragma once

#include "common/AppPaths.h"
#include "glands/GlandChoice.h"
#include "glands/GlandsView.h"

#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QTableView;

namespace boxcraft {

class GlandsController;
class MemTableColumns;
class NaturalSortProxy;
class TDM;
class TfrmGlandChoose;
struct AppState;
struct GeneralParameters;

// The contents of the "Cable gland" page: the continuity plate choice, the actions ("Add",
// "Delete") and the chosen glands with their quantity, side and accessories. A gland is picked in
// the drop-down of the "Cable gland" cell; every change goes through GlandChoice as one user
// action. The page is also the gland subsystem's window part (pending grid edits, the chooser).
class GlandsPage : public QWidget, public GlandsView
{
    Q_OBJECT
public:
    GlandsPage(TDM& dm, AppState& state, const GeneralParameters& parameters, GlandsController& glands,
               const AppPaths& paths, QWidget* parent = nullptr);
    ~GlandsPage() override;

    QTableView* grid() const { return m_grid; }
    MemTableColumns* gridModel() const { return m_model; }
    QWidget* actionsBar() const { return m_bar; }
    QAction* addGlandAction() const { return m_add; }
    QAction* deleteGlandAction() const { return m_delete; }
    // The continuity plate choice in its group box. The Enclosure page borrows the box while it
    // is shown; showing this page takes it back.
    QGroupBox* continuityPlateBox() const { return m_plateBox; }
    QComboBox* cbContinuityPlate() const { return m_plate; }
    void takeBackContinuityPlateBox();

    // The drop-down, created on first use with the page's window as owner and translated then.
    TfrmGlandChoose* chooser();
    // A change of the interface language: the drop-down made so far takes the new texts, the grid
    // the catalogue's names and the side names in that language.
    void translateChooser();
    // The continuity plate choice shows the state (no change reaction runs).
    void showState();

    // The drop-down of the "Cable gland" cell of a row (-1: a new row) and what the tool bar
    // does.
    GlandEdit chooseGlandForRow(int row);
    GlandEdit addGland();
    GlandEdit deleteGland();

    // GlandsPort, the window part: an open cell editor is written; the drop-down closes.
    void postPendingEdits() override;
    void closeChooser() override;

private:
    void buildGrid();
    bool editCell(int row, const QString& field, const QVariant& value);
    QRect cellArea(int row, int column) const;
    void updateActions();

    TDM& m_dm;
    AppState& m_state;
    const GeneralParameters& m_parameters;
    GlandsController& m_glands;
    GlandChoice& m_choice;
    AppPaths m_paths;

    QWidget* m_bar = nullptr;
    QAction* m_add = nullptr;
    QAction* m_delete = nullptr;
    QHBoxLayout* m_plateRow = nullptr;
    QGroupBox* m_plateBox = nullptr;
    QComboBox* m_plate = nullptr;
    QTableView* m_grid = nullptr;
    MemTableColumns* m_model = nullptr;
    NaturalSortProxy* m_proxy = nullptr;
    QComboBox* m_sideNames = nullptr;
    TfrmGlandChoose* m_chooser = nullptr;
    bool m_choosing = false;
};

} // namespace boxcraft
