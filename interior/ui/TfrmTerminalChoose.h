#pragma once

#include "interior/TerminalChoice.h"
#include "interior/ui/CatalogueChooser.h"

namespace boxcraft {

struct AppState;

// The terminal catalogue as a drop-down of the "Terminal" column: a tree of makers, series and
// terminals, limited to the DIN rail type of the current rail template, in the natural order of
// their names. A double click or OK takes a terminal (a group row cancels); Cancel, Escape or a
// click elsewhere cancels.
class TfrmTerminalChoose : public CatalogueChooser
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

protected:
    QSize wantedSize() const override { return {1240, 480}; }
    bool takes(const QSqlRecord& row) const override { return takesOnDoubleClick(row); }

private:
    TerminalChoice& m_choice;
    const AppState& m_state;
};

} // namespace boxcraft
