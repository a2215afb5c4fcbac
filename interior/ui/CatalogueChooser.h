#pragma once

#include "interior/ui/DropDownForm.h"

#include <QStringList>

class QAction;
class QLineEdit;
class QSqlRecord;
class QTreeView;
class QVBoxLayout;

namespace boxcraft {

class CatalogueTreeModel;
class MemTable;
class NaturalSortProxy;

// A catalogue chooser: a search box (name in both languages and article), the catalogue tree
// sorted in natural order by a click on a column title, and OK / Cancel. A double click or OK on
// a row it takes chooses it; on a group row it cancels. Subclasses give the model, the fields
// searched and which rows can be taken.
class CatalogueChooser : public DropDownForm
{
    Q_OBJECT
public:
    void translate(const QString& dictionaryPath);

    QTreeView* grid() const { return m_grid; }
    CatalogueTreeModel* model() const { return m_model; }
    NaturalSortProxy* proxy() const { return m_proxy; }
    QLineEdit* searchBox() const { return m_search; }
    // The grid's index of a catalogue row (invalid when it is not shown) and the catalogue row
    // under the cursor (-1 for none).
    QModelIndex shownIndexOfSourceRow(int row) const;
    int currentSourceRow() const;
    void setCurrentSourceRow(int row);
    // The double click on a row of the grid: OK for a row that can be taken, Cancel otherwise.
    void rowDoubleClicked(const QModelIndex& shownIndex);
    QAction* saveAction() const { return m_save; }
    QAction* cancelAction() const { return m_cancel; }

protected:
    CatalogueChooser(MemTable* catalogue, const QString& name, const QString& barName, QWidget* owner);

    // Builds the grid over `model`; `searched` are the catalogue fields the search box looks in.
    void setUpGrid(CatalogueTreeModel* model, const QString& gridName, const QStringList& searched);
    // After the tree was rebuilt: everything unfolded, the cursor back on `keepRow` (or the first).
    void showTree(int keepRow);
    // The catalogue row under the cursor when it can be taken, else -1.
    int takenRow() const;
    virtual bool takes(const QSqlRecord& row) const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    MemTable* m_catalogue;
    QVBoxLayout* m_layout = nullptr;

private:
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QLineEdit* m_search = nullptr;
    QTreeView* m_grid = nullptr;
    CatalogueTreeModel* m_model = nullptr;
    NaturalSortProxy* m_proxy = nullptr;
    QStringList m_searched;
};

} // namespace boxcraft
