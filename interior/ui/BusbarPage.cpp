/*
 * Builds the busbar page: four sides with two busbar slots each, and a catalogue choice, a
 * terminal count and a Clear button for every slot. LookupComboBox sits over a catalogue table and
 * converts between the combo's row and the row's key field. It reports only the user's picks,
 * through chosen. Every user change goes to BusSlots and is followed by showSlots, which rewrites
 * all eight slots with the edits' signals blocked, so showing never feeds back into the slots.
 * showSlots also runs on BusSlots::slotsChanged and once at the end of construction.
 */
#include "interior/ui/BusbarPage.h"

#include "data/MemTable.h"
#include "interior/Buses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace boxcraft {

LookupComboBox::LookupComboBox(MemTable* list, const QString& keyField, const QString& listField,
                               QWidget* parent)
    : QWidget(parent), m_list(list), m_keyField(keyField), m_listField(listField),
      m_combo(new QComboBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    setFocusProxy(m_combo);
    m_combo->setModel(list);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Narrow enough that both columns of sides, with their Clear buttons, fit a 1280-pixel window;
    // the combo grows with the page.
    m_combo->setMinimumContentsLength(12);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Binds at once in case the list is already read; while the field is not a column, nothing
    // changes until opened.
    bindListField();
    // The list's columns are known once it has been read.
    connect(list, &MemTable::opened, this, &LookupComboBox::bindListField);
    // activated fires only on a user pick, not on setCurrentIndex, so setKey never reaches choose.
    connect(m_combo, &QComboBox::activated, this, &LookupComboBox::choose);
}

void LookupComboBox::setListField(const QString& field)
{
    m_listField = field;
    bindListField();
}

void LookupComboBox::bindListField()
{
    // A field the list lacks gives a negative column and keeps the current one; the blocker keeps
    // the column switch from sending signals.
    const int column = m_list->fieldIndex(m_listField);
    if (column >= 0 && m_combo->modelColumn() != column) {
        const QSignalBlocker quiet(m_combo);
        m_combo->setModelColumn(column);
    }
}

QVariant LookupComboBox::key() const
{
    const int row = m_combo->currentIndex();
    // No current row (-1) gives a null key.
    return row < 0 ? QVariant() : m_list->value(row, m_keyField);
}

void LookupComboBox::setKey(const QVariant& key)
{
    // A null key or one converting to 0 leaves the combo blank (row -1), as showSlots treats bus
    // ID 0 as an empty slot.
    const int row = (key.isNull() || key.toInt() == 0) ? -1 : m_list->findRow(m_keyField, key);
    const QSignalBlocker quiet(m_combo);
    m_combo->setCurrentIndex(row);
}

void LookupComboBox::choose(int row)
{
    // The key is read from the picked row, and the row is set again under a blocker so no index
    // signals go out before chosen.
    const QVariant k = row < 0 ? QVariant() : m_list->value(row, m_keyField);
    {
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(row);
    }
    emit chosen(k);
}

BusbarPage::BusbarPage(BusSlots& busSlots, const InteriorDataSets& sets, QWidget* parent)
    : QWidget(parent), m_slots(busSlots)
{
    setObjectName(QStringLiteral("PanelBusbars"));
    auto* grid = new QGridLayout(this);
    const char* sides = "ABCD";
    for (int side = 0; side < 4; ++side) {
        auto* box = new QGroupBox(tr("Prallel Side %1").arg(QLatin1Char(sides[side])), this);
        box->setObjectName(QStringLiteral("GroupBoxSide%1").arg(QLatin1Char(sides[side])));
        auto* form = new QGridLayout(box);
        form->setColumnStretch(1, 1);
        for (int kind = 0; kind < 2; ++kind) {
            // Slots run side by side, PE first: side A gives 1 and 2, side B 3 and 4, up to side D
            // with 7 and 8.
            const int slot = side * 2 + kind + 1;
            // The component names carry the bar kind, then the side: 11 is the PE bar of side A.
            const QString suffix = QStringLiteral("%1%2").arg(kind + 1).arg(side + 1);
            auto* label = new QLabel(kind == 0 ? tr("PE bar:") : tr("Screen bar:"), box);
            label->setObjectName(QStringLiteral("LabelBus") + suffix);
            // Each slot reads its own list from BusSlots::reader, keyed by N_BUS_ID and showing
            // VC_NAME until showNamesIn switches the field.
            auto* combo = new LookupComboBox(BusSlots::reader(sets, slot), QStringLiteral("N_BUS_ID"),
                                             QStringLiteral("VC_NAME"), box);
            combo->setObjectName(QStringLiteral("DBLookupComboboxEh") + suffix);
            label->setBuddy(combo);
            auto* clear = new QPushButton(tr("Clear"), box);
            clear->setObjectName(QStringLiteral("cbtClearBus") + suffix);
            clear->setToolTip(kind == 0 ? tr("Takes the PE bar off this side")
                                        : tr("Takes the screen bar off this side"));
            auto* countLabel = new QLabel(tr("Terminals quantity:"), box);
            countLabel->setObjectName(QStringLiteral("LabelTerminalsQuantity") + suffix);
            auto* count = new QSpinBox(box);
            count->setObjectName(QStringLiteral("JvSpinEdit") + suffix);
            count->setRange(0, BusSlots::kMaxTerminals);
            // Typed digits send valueChanged only on Enter or when focus leaves, so not every
            // keystroke reaches BusCountChange.
            count->setKeyboardTracking(false);
            countLabel->setBuddy(count);

            // Each kind takes two rows of the side's grid: PE in rows 0 and 1, screen in rows 2
            // and 3, the count below the choice.
            const int r = kind * 2;
            form->addWidget(label, r, 0);
            form->addWidget(combo, r, 1);
            form->addWidget(clear, r, 2);
            form->addWidget(countLabel, r + 1, 0);
            form->addWidget(count, r + 1, 1, Qt::AlignLeft);
            // Indexed by slot - 1, as the combo(), countEdit() and clearButton() accessors read
            // them.
            m_combos[size_t(slot - 1)] = combo;
            m_counts[size_t(slot - 1)] = count;
            m_clears[size_t(slot - 1)] = clear;

            // The slot is captured by value, so each handler keeps the number of its own row of
            // widgets.
            connect(combo, &LookupComboBox::chosen, this, [this, slot](const QVariant& key) {
                m_slots.BusSlotChoose(slot, key);
                showSlots();
            });
            connect(count, &QSpinBox::valueChanged, this, [this, slot](int value) {
                m_slots.BusCountChange(slot, double(value));
                showSlots();
            });
            connect(clear, &QPushButton::clicked, this, [this, slot] {
                m_slots.BusSlotClear(slot);
                showSlots();
            });
        }
        // Sides fill a two-by-two grid: A at (0,0), B at (0,1), C at (1,0), D at (1,1).
        grid->addWidget(box, side / 2, side % 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    cbMountingPlate3 = new QCheckBox(tr("Mounting plate"), this);
    cbMountingPlate3->setObjectName(QStringLiteral("cbMountingPlate3"));
    // The box sits in row 2 below the sides; row 3 takes the spare height so everything packs to
    // the top.
    grid->addWidget(cbMountingPlate3, 2, 0);
    // clicked fires only on user toggles, so showMountingPlate's setChecked does not reach
    // mountingPlateClicked.
    connect(cbMountingPlate3, &QCheckBox::clicked, this, &BusbarPage::mountingPlateClicked);
    grid->setRowStretch(3, 1);
    connect(&m_slots, &BusSlots::slotsChanged, this, &BusbarPage::showSlots);
    showSlots();
}

// Any language other than 1 shows VC_NAME, on all eight combos.
void BusbarPage::showNamesIn(int language)
{
    // Interface language 1 is Russian: the catalogue's Russian bar names.
    for (LookupComboBox* combo : m_combos)
        combo->setListField(language == 1 ? QStringLiteral("VC_NAME_RUS") : QStringLiteral("VC_NAME"));
}

void BusbarPage::showMountingPlate(bool on)
{
    // Blocked so that showing the setting runs nothing connected to the box.
    const QSignalBlocker quiet(cbMountingPlate3);
    cbMountingPlate3->setChecked(on);
}

void BusbarPage::showSlots()
{
    for (int slot = 1; slot <= BusSlots::kSlots; ++slot) {
        const TBus& bus = m_slots.bus(slot);
        combo(slot)->setKey(bus.nN_BUS_ID);
        QSpinBox* count = countEdit(slot);
        // Without the blocker, setValue would call BusCountChange and showSlots again.
        const QSignalBlocker quiet(count);
        count->setValue(bus.nN_TERMINAL_COUNT);
        // The slots decide whether a count can be edited.
        count->setEnabled(m_slots.countEditable(slot));
        // Clear is enabled only while the slot holds a bus (ID not 0).
        clearButton(slot)->setEnabled(bus.nN_BUS_ID != 0);
    }
}

} // namespace boxcraft
