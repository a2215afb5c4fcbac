#pragma once

#include "interior/TerminalChoice.h"
#include "interior/ui/DropDownForm.h"

class QPushButton;
class QTableView;

namespace boxcraft {

class MemTable;
class MemTableColumns;

// The plug-in bridges bonded to a catalogue terminal, as a drop-down of the bridge "Name" column.
// "&Apply" or a double click takes the bridge under the cursor; "&Cancel" or a click elsewhere
// takes nothing.
class TfrmBridgesChoose : public DropDownForm
{
    Q_OBJECT
public:
    TfrmBridgesChoose(TerminalChoice& choice, MemTable* bridges, QWidget* owner);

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
    QSize wantedSize() const override { return {520, 260}; }

private:
    TerminalChoice& m_choice;
    MemTable* m_bridges;
    QTableView* m_grid = nullptr;
    MemTableColumns* m_model = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace boxcraft
