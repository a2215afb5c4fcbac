#pragma once

#include "interior/TerminalChoice.h"
#include "interior/ui/DropDownForm.h"

class QAction;
class QLineEdit;
class QTableView;

namespace boxcraft {

class MemTable;
class MemTableColumns;

// The RAL colours as a drop-down: each cell painted in its colour, named in the interface
// language, found by typing part of its number or name. A double click or "Save"
// (Enter) takes the colour under the cursor; "Cancel" (Escape) or a click elsewhere takes none.
class TfrmColorChoose : public DropDownForm
{
    Q_OBJECT
public:
    // `language` is the interface language as it is at each opening (1 Russian: Russian names).
    TfrmColorChoose(MemTable* colours, const int& language, QWidget* owner);

    bool Execute(QWidget* host, const QRect& hostArea, ChosenColour* chosen);
    // The colour table, opened when it is closed. False when it cannot be read.
    bool prepare();
    void translate(const QString& dictionaryPath);

    QTableView* grid() const { return m_grid; }
    QAction* saveAction() const { return m_save; }
    QAction* cancelAction() const { return m_cancel; }

protected:
    QSize wantedSize() const override { return {300, 360}; }

private:
    MemTable* m_colours;
    QTableView* m_grid = nullptr;
    QLineEdit* m_search = nullptr;
    const int& m_language;
    MemTableColumns* m_model = nullptr;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
};

} // namespace boxcraft
