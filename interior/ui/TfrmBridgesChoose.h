#pragma once

#include "interior/TerminalChoice.h"
#include "interior/ui/DropDownForm.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace boxcraft {

class MemTable;
class MemTableColumns;
class NaturalSortProxy;

// The plug-in bridges bonded to a catalogue terminal, as a drop-down of the bridge "Name" column.
// A search box filters them by name (either language) or article, a click on a title sorts.
// "&Apply" or a double click takes the bridge under the cursor; "&Cancel" or a click elsewhere
// takes nothing.
class TfrmBridgesChoose : public DropDownForm
{
    Q_OBJECT
public:
    // `language` is the interface language as it is at each opening (1 Russian: Russian names).
    TfrmBridgesChoose(TerminalChoice& choice, MemTable* bridges, const int& language, QWidget* owner);

    // True with the chosen bridge only when a bridge row was taken with OK; a terminal without
    // bonded bridges leaves the list empty and nothing can be taken.
    bool Execute(QWidget* host, const QRect& hostArea, int terminalItemId, ChosenBridge* chosen);
    // The list for a catalogue terminal, as Execute shows it.
    bool prepare(int terminalItemId);
    void translate(const QString& dictionaryPath);

    QTableView* grid() const { return m_grid; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    QSize wantedSize() const override { return {560, 300}; }

private:
    TerminalChoice& m_choice;
    MemTable* m_bridges;
    QTableView* m_grid = nullptr;
    MemTableColumns* m_model = nullptr;
    NaturalSortProxy* m_proxy = nullptr;
    QLineEdit* m_search = nullptr;
    const int& m_language;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace boxcraft
