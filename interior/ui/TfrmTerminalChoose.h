#pragma once

#include "interior/TerminalChoice.h"
#include "interior/ui/DropDownForm.h"

class QAction;
class QTreeView;

namespace boxcraft {

class CatalogueTreeModel;
class MemTable;
struct AppState;

// The terminal catalogue as a drop-down of the "Terminal" column: a tree of makers, series and
// terminals, limited to the DIN rail type of the current rail template. A double click takes a
// terminal (a group row cancels), "Save" and "Cancel" of its hidden tool bar (Enter, Escape) close
// it, a click elsewhere cancels.
class TfrmTerminalChoose : public DropDownForm
{
    Q_OBJECT
public:
    TfrmTerminalChoose(TerminalChoice& choice, MemTable* catalogue, const AppState& state, QWidget* owner);

    // Shows the drop-down under `hostArea` of `host` and waits. True with the chosen terminal only
    // when a terminal row (not a group row) was taken with OK.
    bool Execute(QWidget* host, const QRect& hostArea, ChosenTerminal* chosen);
    // What Execute shows: the catalogue opened, limited to the DIN rail type (0: all), the name
    // column in the interface language. False when the catalogue cannot be read.
    bool prepare(int dinRailType);
    void translate(const QString& dictionaryPath);

    QTreeView* grid() const { return m_grid; }
    CatalogueTreeModel* model() const { return m_model; }
    // The catalogue row under the cursor (-1 for none).
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // The double click on a row: OK for a terminal, Cancel for a group row.
    void rowDoubleClicked(const QModelIndex& index);
    QAction* saveAction() const { return m_save; }
    QAction* cancelAction() const { return m_cancel; }

protected:
    QSize wantedSize() const override { return {1100, 440}; }

private:
    TerminalChoice& m_choice;
    MemTable* m_catalogue;
    const AppState& m_state;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QTreeView* m_grid = nullptr;
    CatalogueTreeModel* m_model = nullptr;
};

} // namespace boxcraft
