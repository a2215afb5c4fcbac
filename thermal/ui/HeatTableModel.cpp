/*
 * Shows the controller's heat-check circuits as an editable table. refresh copies the result's
 * circuits into m_rows, and data formats each row by column and role. setData turns an edit into a
 * new HeatEntry and passes it to the controller; the rows change only on the next refresh. Device
 * rows show and accept only their device loss, while conductor rows also carry current, section,
 * stranding, length, conductors and load factor. Names follow the language setting and the words
 * given to setWords, and titles can be replaced through setHeaderData.
 */
#include "thermal/ui/HeatTableModel.h"

#include "thermal/ThermalController.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cmath>

namespace boxcraft {

namespace {
// The conductor classes in the order of the stranding words passed to setWords, so class 5 takes
// the third word.
const int kStrandings[] = {1, 2, 5, 6};

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace

HeatTableModel::HeatTableModel(ThermalController& controller, QObject* parent)
    : QAbstractTableModel(parent), m_controller(controller)
{
    m_titles = {tr("Circuits"),         tr("Count"),       tr("Current, A"),
                tr("Conductor, mm²"),   tr("Class"),       tr("Length, mm"),
                tr("Conductors"),       tr("Load factor"), tr("Device loss, W"),
                tr("Rated current, A"), tr("Loss, W")};
}

void HeatTableModel::setWords(const QStringList& barSlots, const QStringList& strandings)
{
    m_barSlots = barSlots;
    m_strandings = strandings;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

QString HeatTableModel::strandingName(int stranding) const
{
    // A class not in kStrandings, or one without a word, is shown as its number: class 3 gives
    // "3".
    for (int i = 0; i < 4; ++i)
        if (kStrandings[i] == stranding)
            return m_strandings.value(i, QString::number(stranding));
    return QString::number(stranding);
}

void HeatTableModel::refresh()
{
    const QList<heat::Circuit>& rows = m_controller.result().circuits;
    // Rows count as the same only when each position holds the same kind, key and item id. Then
    // only dataChanged is emitted, and any open editor and selection survive. A change in count or
    // order resets the model instead.
    bool sameRows = rows.size() == m_rows.size();
    for (int i = 0; sameRows && i < rows.size(); ++i)
        sameRows = rows[i].entry.sameRow(m_rows[i].entry.kind, m_rows[i].entry.key, m_rows[i].entry.itemId);
    if (sameRows) {
        // Called from inside an edit too: the rows stay, their values change.
        m_rows = rows;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

const heat::Circuit* HeatTableModel::circuit(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int HeatTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HeatTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HeatTableModel::data(const QModelIndex& index, int role) const
{
    const heat::Circuit* c = circuit(index.row());
    if (!c)
        return {};
    const HeatEntry& e = c->entry;
    const bool device = e.kind == HeatEntry::Kind::Device;
    if (role == Qt::ForegroundRole) {
        if (c->overRated && (index.column() == Current || index.column() == Name))
            return QBrush(Qt::red);
        // What the check takes by default is shown lighter than what the user entered.
        if ((index.column() == Section && c->sectionDefault) ||
            (index.column() == Length && c->lengthDefault))
            return QBrush(QColor(0x70, 0x70, 0x70));
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == Name ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && c->missingData)
        return tr("The catalogue has no resistance for this terminal or conductor.");
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case Name: {
        QString name = c->name;
        // The catalogue's Russian name replaces the result's name only when it is non-empty;
        // otherwise the result's name stays.
        if (m_language == 1) {
            const QString russian = m_controller.catalogue().russianName(int(e.kind), e.itemId);
            if (!russian.isEmpty())
                name = russian;
        }
        // The slot word is looked up by the row's key; a key without a word leaves an empty
        // prefix, giving ": name".
        if (e.kind == HeatEntry::Kind::Busbar)
            return m_barSlots.value(e.key) + QStringLiteral(": ") + name;
        return name;
    }
    case Count:
        return c->count;
    case Current:
        if (device)
            return {};
        // EditRole gives the editor the raw number, and DisplayRole gives a fixed-decimal string:
        // a current of 12.25 shows as "12.3".
        return edit ? QVariant(e.current) : QVariant(number(e.current, 1));
    case Section:
        if (device || !e.section)
            return {};
        return edit ? QVariant(*e.section) : QVariant(QString::number(*e.section));
    case Stranding:
        if (device)
            return {};
        return edit ? QVariant(e.stranding) : QVariant(strandingName(e.stranding));
    case Length:
        if (device)
            return {};
        // A length that is not set shows as 0 and is edited starting from 0.
        return edit ? QVariant(e.length.value_or(0)) : QVariant(number(e.length.value_or(0), 0));
    case Conductors:
        return device ? QVariant() : QVariant(e.conductors);
    case LoadFactor:
        if (device)
            return {};
        return edit ? QVariant(e.loadFactor) : QVariant(number(e.loadFactor, 2));
    case DeviceLoss:
        return edit ? QVariant(e.deviceLoss) : QVariant(number(e.deviceLoss, 2));
    case RatedCurrent:
        // A rated current of zero or less is left blank rather than shown as 0.
        return device || c->ratedCurrent <= 0 ? QVariant() : QVariant(QString::number(c->ratedCurrent));
    case Loss:
        return edit ? QVariant(c->loss()) : QVariant(number(c->loss(), 2));
    }
    return {};
}

bool HeatTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const heat::Circuit* c = circuit(index.row());
    if (!c || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The row's inputs as entered: a value the check took by default stays a default.
    HeatEntry e = c->entry;
    if (c->sectionDefault)
        e.section.reset();
    if (c->lengthDefault)
        e.length.reset();
    bool ok = false;
    const double v = value.toDouble(&ok);
    // Every column rejects non-numbers, infinities, NaN and negatives. The switch below also
    // rejects a zero section, a load factor above 1 and any class other than 1, 2, 5 or 6.
    if (!ok || !std::isfinite(v) || v < 0)
        return false;
    switch (index.column()) {
    case Current:
        e.current = v;
        break;
    case Section:
        if (v <= 0)
            return false;
        e.section = v;
        break;
    case Stranding:
        if (v != 1 && v != 2 && v != 5 && v != 6)
            return false;
        e.stranding = int(v);
        break;
    case Length:
        e.length = v;
        break;
    case Conductors:
        // The count is rounded to the nearest whole number, so 2.5 becomes 3.
        e.conductors = int(std::lround(v));
        break;
    case LoadFactor:
        if (v > 1)
            return false;
        e.loadFactor = v;
        break;
    case DeviceLoss:
        e.deviceLoss = v;
        break;
    default:
        return false;
    }
    // A device row carries no current, whatever its entry held.
    if (c->entry.kind == HeatEntry::Kind::Device)
        e.current = 0;
    // The model's rows are not changed here; the new values appear only once refresh copies the
    // controller's result.
    m_controller.setEntry(e);
    return true;
}

Qt::ItemFlags HeatTableModel::flags(const QModelIndex& index) const
{
    const heat::Circuit* c = circuit(index.row());
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!c)
        return f;
    const int col = index.column();
    const bool device = c->entry.kind == HeatEntry::Kind::Device;
    // setData checks these flags, so on device rows only the device loss can be written.
    const bool editable = device ? col == DeviceLoss
                                 : (col == Current || col == Section || col == Stranding || col == Length ||
                                    col == Conductors || col == LoadFactor || col == DeviceLoss);
    return editable ? f | Qt::ItemIsEditable : f;
}

QVariant HeatTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool HeatTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal titles inside the existing list are replaced; vertical headers and
    // out-of-range sections return false.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace boxcraft
