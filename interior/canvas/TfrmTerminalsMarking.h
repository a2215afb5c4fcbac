#pragma once

#include "interior/TerminalMarking.h"

#include <QDialog>
#include <QTableWidget>

#include <functional>

class QComboBox;
class QMenu;
class QTabWidget;

namespace boxcraft {

class TDinRails;
class TTerminalGroup;

// The marking grid of one rail: a row per terminal position with its mark (editable for
// terminals) and two bridge lanes; a click on a lane offers the bridges the terminal takes, or
// unplugging the bridge there.
class TMarkingGrid : public QTableWidget
{
    Q_OBJECT
public:
    // Column of each value; columns 3 and 6 to 11 are hidden.
    enum Column {
        RowNo,
        Name,
        Mark,
        Kind,
        Lane1,
        Lane2,
        GroupSlot,
        Position,
        Lane1Id,
        Lane2Id,
        Lane1Flag,
        Lane2Flag
    };

    TMarkingGrid(int dinRailNo, QWidget* parent = nullptr);

    int DinRailNo() const { return m_dinRailNo; }
    void SetColumnTitles(const QStringList& titles);
    // Shows the rail's rows.
    void load(const RailMarking& marking);
    RailMarking& marking() { return m_marking; }

    // Asked for the bridges a group's terminal takes (group slot → bridges).
    std::function<QList<AvailableBridge>(int groupSlot)> availableBridges;
    // The name a group's terminals are shown under (their own when unset).
    std::function<QString(int groupSlot)> shownName;
    // The bridge of an id, for its name and length.
    std::function<AvailableBridge(int bridgeId)> bridgeInfo;
    QString unplugText = QStringLiteral("Unplug");
    // Said in the menu when no bridge of the catalogue fits the terminal.
    QString noBridgeText = QStringLiteral("No plug-in bridge fits this terminal");

    // The menu the last lane click offered (for tests and the window).
    QMenu* popupMenuAvailableBridges() const { return m_menu; }
    // What a click on a lane cell does: fills the menu for that row and lane.
    void fillMenuFor(int row, int lane);
    // The rows shown again from the marking.
    void refresh();

private:
    void cellClickedAt(int row, int column);

    int m_dinRailNo;
    RailMarking m_marking;
    QMenu* m_menu;
    bool m_loading = false;
};

// The marking dialog: one page per rail of the layout, the rail's grid on it; OK writes the marks
// and bridges back into the layout.
class TfrmTerminalsMarking : public QDialog
{
    Q_OBJECT
public:
    TfrmTerminalsMarking(TDinRails& rails, TDM& dm, QWidget* parent = nullptr);

    TMarkingGrid* grid(int rail) const;
    QTabWidget* pages() const { return m_pages; }
    // The caption, the list of texts (titles, messages, the titles' tooltips) and the rails'
    // page names from a language file.
    void translate(const QString& dictionaryPath);
    // The terminals under the names `nameOf` gives their groups (those of the interface language).
    void showNames(const std::function<QString(const TTerminalGroup&)>& nameOf);
    QComboBox* cbLMessages;
    // The grids' edits back into the layout.
    void writeBack();

protected:
    void done(int result) override;
    // The grids take their column titles from the message list, as translated by then.
    void showEvent(QShowEvent* event) override;

private:
    TDinRails& m_rails;
    TDM& m_dm;
    QTabWidget* m_pages;
    QList<TMarkingGrid*> m_grids;
};

} // namespace boxcraft
