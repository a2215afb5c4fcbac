#pragma once

#include "glands/GlandChoice.h"
#include "interior/ui/CatalogueChooser.h"

class QLabel;

namespace boxcraft {

struct AppState;

// The gland catalogue as a drop-down of the "Cable gland" column: a tree of makers and series
// (by KABEL) with the glands below them, the name in the interface language. Glands made for a
// narrower temperature range than the configuration's are shown in red, with a legend under the
// tree and a tooltip on the row, and can still be chosen. A double click or OK takes a gland (a
// group row cancels); Cancel, Escape or a click elsewhere cancels.
class TfrmGlandChoose : public CatalogueChooser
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
    // The legend of the red rows, with the required limits filled in.
    QString redRowsLegend() const;

protected:
    QSize wantedSize() const override { return {1290, 709}; }
    bool takes(const QSqlRecord& row) const override { return glandTakesOnDoubleClick(row); }

private:
    GlandChoice& m_choice;
    const AppState& m_state;
    // The legend's text as the language file gives it (hidden, translated) and as shown.
    QLabel* m_legendText = nullptr;
    QLabel* m_legend = nullptr;
    double m_tempUp = 0;
    double m_tempDown = 0;
};

} // namespace boxcraft
