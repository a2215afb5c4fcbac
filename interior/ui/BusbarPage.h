#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace boxcraft {

class BusSlots;
class MemTable;
struct InteriorDataSets;

// A choice of one row of a catalogue list by its key, showing one field of the row. The list is
// catalogue data, not a text of the window: its inner combo box has no component name, so the
// translation of the window leaves the rows alone.
class LookupComboBox : public QWidget
{
    Q_OBJECT
public:
    LookupComboBox(MemTable* list, const QString& keyField, const QString& listField,
                   QWidget* parent = nullptr);

    QVariant key() const;
    // Shows the row of `key`, or no row; never reports it as a choice.
    void setKey(const QVariant& key);
    QComboBox* combo() const { return m_combo; }
    // As the user picks a row.
    void choose(int row);
    // The field the list shows (the name in another language).
    void setListField(const QString& field);

signals:
    void chosen(const QVariant& key);

private:
    void bindListField();

    MemTable* m_list;
    QString m_keyField;
    QString m_listField;
    QComboBox* m_combo;
};

// The "PE and screen bar" page: the PE and screen bar of each of the four sides, each with its
// catalogue choice, its terminal count and a clear button. The page shows the busbar slots and
// hands every change of the user to them; it shows them again after each change, without running
// its own change handlers.
class BusbarPage : public QWidget
{
    Q_OBJECT
public:
    BusbarPage(BusSlots& busSlots, const InteriorDataSets& sets, QWidget* parent = nullptr);

    // Slots are numbered 1 to 8 as BusSlots numbers them.
    LookupComboBox* combo(int slot) const { return m_combos[size_t(slot - 1)]; }
    QSpinBox* countEdit(int slot) const { return m_counts[size_t(slot - 1)]; }
    QPushButton* clearButton(int slot) const { return m_clears[size_t(slot - 1)]; }

    void showSlots();
    // The bars under the catalogue's names in the interface language (1 Russian).
    void showNamesIn(int language);
    // The mounting plate box shows the configuration's setting (kept equal with the Enclosure
    // page's box); setting it runs nothing.
    void showMountingPlate(bool on);
    QCheckBox* mountingPlateBox() const { return cbMountingPlate3; }

signals:
    // The user clicked the mounting plate box: the plates decide (a bar on side C or D keeps it on).
    void mountingPlateClicked(bool checked);

private:
    QCheckBox* cbMountingPlate3;
    BusSlots& m_slots;
    std::array<LookupComboBox*, 8> m_combos{};
    std::array<QSpinBox*, 8> m_counts{};
    std::array<QPushButton*, 8> m_clears{};
};

} // namespace boxcraft
