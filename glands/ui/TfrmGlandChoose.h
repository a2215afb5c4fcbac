#pragma once

#include "glands/GlandChoice.h"
#include "interior/ui/DropDownForm.h"

class QAction;
class QTreeView;

namespace boxcraft {

class CatalogueTreeModel;
class MemTable;
struct AppState;

// The gland catalogue as a drop-down of the "Cable gland" column: a tree of makers and series
// (by KABEL) with the glands below them, the name in the interface language. Glands made for a
// narrower temperature range than the configuration's are shown in red and can still be chosen.
// A double click takes a gland (a group row cancels), "Save" and "Cancel" of its hidden tool bar
// (Enter, Escape) close it, a click elsewhere cancels.
class TfrmGlandChoose : public DropDownForm
{
    Q_OBJECT
public:
    TfrmGlandChoose(GlandChoice& choice, MemTable* catalogue, const AppState& state, QWidget* owner);

    // Shows the drop-down under `hostArea` of `host` and waits. True with the chosen gland only
    // when a gland row (not a group row) was taken with OK. `nTempUp` and `nTempDown` are the
    // configuration's temperature limits.
    bool Execute(QWidget* host, const QRect& hostArea, double nTempUp, double nTempDown, ChosenGland* chosen);
    // What Execute shows: the catalogue opened, the limits for the colouring, the name column in
    // the interface language. False when the catalogue cannot be read.
    bool prepare(double nTempUp, double nTempDown);
    void translate(const QString& dictionaryPath);

    QTreeView* grid() const { return m_grid; }
    CatalogueTreeModel* model() const { return m_model; }
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // The double click on a row: OK for a gland, Cancel for a group row.
    void rowDoubleClicked(const QModelIndex& index);
    QAction* saveAction() const { return m_save; }
    QAction* cancelAction() const { return m_cancel; }

protected:
    QSize wantedSize() const override { return {1290, 709}; }

private:
    GlandChoice& m_choice;
    MemTable* m_catalogue;
    const AppState& m_state;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QTreeView* m_grid = nullptr;
    CatalogueTreeModel* m_model = nullptr;
};

} // namespace boxcraft
