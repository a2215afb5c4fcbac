/*
 * Presents a MemTable as a flat table model whose columns come from a fixed list of GridColumn
 * descriptions, and provides helpers that put such a model into a view. Every row change of the
 * source is forwarded as the same change over this model's column range, so views and proxies stay
 * in step without a copy of the data. data() picks what to return from the column's kind, while
 * setData() and flags() defer to an editor function set from outside. The free functions keep a
 * view's current row and the source's current row in step through any proxy. Two delegates draw a
 * drop-down button in a cell and edit whole numbers with a spin box.
 */
#include "interior/ui/MemTableColumns.h"

#include "data/MemTable.h"
#include "data/WorkingTable.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTableView>

namespace boxcraft {

QColor windowsColour(int value)
{
    // The low byte is red, the next green and the third blue: 0x00123456 gives red 0x56, green
    // 0x34 and blue 0x12. The top byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

MemTableColumns::MemTableColumns(MemTable* source, QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
    // The data set's row changes, passed on with this model's columns.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // The source's column range is not used: a change in any source cell repaints the whole row
    // across all of this model's columns.
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (!m_columns.isEmpty())
                    emit dataChanged(index(from.row(), 0), index(to.row(), int(m_columns.size()) - 1));
            });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { emit layoutAboutToBeChanged(); });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
}

void MemTableColumns::repaintRows()
{
    // Naming only ForegroundRole tells views that only colours changed. With no rows or no columns
    // nothing is emitted, because the corner indexes would be invalid.
    if (rowCount() > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1), {Qt::ForegroundRole});
}

void MemTableColumns::repaintColumn(int column)
{
    if (rowCount() > 0 && column >= 0 && column < m_columns.size())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

int MemTableColumns::columnOf(const QString& field) const
{
    // The match ignores case and the first match wins; -1 means no column reads that field.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MemTableColumns::setColumnField(int i, const QString& field)
{
    if (i < 0 || i >= m_columns.size() || m_columns[i].field == field)
        return;
    m_columns[i].field = field;
    // The whole column is reported as changed, because every row now reads another field.
    if (rowCount() > 0)
        emit dataChanged(index(0, i), index(rowCount() - 1, i));
}

int MemTableColumns::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, and the row count is read live from the
    // source.
    return parent.isValid() ? 0 : m_source->count();
}

int MemTableColumns::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MemTableColumns::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn& c = m_columns[index.column()];
    const int row = index.row();
    // A row colour, when set, overrides the text colour in every column except RgbCell, which
    // picks its own contrasting colour below. An invalid colour returns an empty variant, so the
    // view uses its palette.
    if (role == Qt::ForegroundRole && m_rowColour && c.kind != GridColumn::RgbCell) {
        const QColor colour = m_rowColour(row);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    switch (c.kind) {
    case GridColumn::Check:
        if (role == Qt::CheckStateRole)
            return m_source->value(row, c.field).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    case GridColumn::WindowsColour:
        if (role == Qt::BackgroundRole) {
            const QVariant v = m_source->value(row, c.field);
            // "No colour" keeps the grid's own background.
            if (v.isNull() || v.toInt() == wt::kNoColour)
                return {};
            return windowsColour(v.toInt());
        }
        return {};
    case GridColumn::RgbCell: {
        // The colour comes from the row's fixed fields R, G and B, not from the column's field.
        // The column's field is still shown as text further down.
        const QColor colour(m_source->value(row, QStringLiteral("R")).toInt(),
                            m_source->value(row, QStringLiteral("G")).toInt(),
                            m_source->value(row, QStringLiteral("B")).toInt());
        if (role == Qt::BackgroundRole)
            return colour;
        if (role == Qt::ForegroundRole)
            return colour.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
        break;
    }
    case GridColumn::Text:
        break;
    }
    // A computed column's function wins for display, while the edit role still reads the stored
    // field.
    if (role == Qt::DisplayRole && c.text)
        return c.text(row);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_source->value(row, c.field);
    return {};
}

bool MemTableColumns::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edit-role writes on editable columns reach the editor, and its result is returned to
    // the view. This model emits no dataChanged here; any repaint comes from the source's change
    // signals, which the constructor forwards.
    if (!index.isValid() || role != Qt::EditRole || !m_editor || !m_columns[index.column()].editable)
        return false;
    return m_editor(index.row(), m_columns[index.column()].field, value);
}

Qt::ItemFlags MemTableColumns::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without an editor function no column is editable, whatever its editable flag says.
    if (index.isValid() && m_columns[index.column()].editable && m_editor)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant MemTableColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal titles come from the columns; row headers fall through to the base class.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool MemTableColumns::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= m_columns.size())
        return false;
    // Titles are stored per column apart from the field, so a translated title survives a later
    // setColumnField.
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void showColumns(QAbstractItemView* view, MemTableColumns* model, QAbstractProxyModel* through)
{
    if (through) {
        through->setSourceModel(model);
        view->setModel(through);
    } else {
        view->setModel(model);
    }
    // Hidden flags are applied only when the view is a QTableView; other views show all columns.
    if (auto* table = qobject_cast<QTableView*>(view))
        for (int i = 0; i < model->columnCount(); ++i)
            table->setColumnHidden(i, model->column(i).hidden);
}

void followCurrentRow(QAbstractItemView* view, MemTableColumns* model)
{
    MemTable* source = model->source();
    // A grid that sorts or filters shows the rows through a proxy: rows are mapped both ways.
    auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
    auto shownIndex = [proxy, model](int row, int column) {
        const QModelIndex index = model->index(row, column);
        return proxy ? proxy->mapFromSource(index) : index;
    };
    auto showCurrent = [view, model, source, shownIndex] {
        const int row = source->currentRow();
        const QModelIndex now = view->currentIndex();
        // The view's current column is kept so that following a row does not move the cursor
        // sideways; column 0 is used when there is no current cell. A source row that the proxy
        // filters out maps to an invalid index, which clears the current cell.
        const QModelIndex wanted =
            row >= 0 && row < model->rowCount() ? shownIndex(row, std::max(now.column(), 0)) : QModelIndex();
        if (!wanted.isValid()) {
            view->selectionModel()->clearCurrentIndex();
            return;
        }
        // When the view is already on that row nothing is set. This also ends the loop between the
        // two directions, because setting the view's row writes the source's current row back.
        if (now.isValid() && now.row() == wanted.row())
            return;
        view->selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    };
    QObject::connect(source, &MemTable::currentRowChanged, view, showCurrent);
    QAbstractItemModel* shown = view->model();
    // After a reset, insertion, removal or re-sort, the source's current row may be shown
    // elsewhere, so its position is looked up again.
    QObject::connect(shown, &QAbstractItemModel::modelReset, view, showCurrent);
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, view, showCurrent);
    QObject::connect(shown, &QAbstractItemModel::rowsRemoved, view, showCurrent);
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, view, showCurrent);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [source, proxy](const QModelIndex& current) {
                         const QModelIndex row = proxy ? proxy->mapToSource(current) : current;
                         if (row.isValid())
                             source->setCurrentRow(row.row());
                     });
    // Runs once now, so the view starts on the source's current row.
    showCurrent();
}

int sourceRowOf(const QModelIndex& shown)
{
    const QModelIndex index = sourceIndexOf(shown);
    return index.isValid() ? index.row() : -1;
}

QModelIndex sourceIndexOf(const QModelIndex& shown)
{
    QModelIndex index = shown;
    // Unwraps proxies stacked on proxies until the index belongs to a model that is not a proxy.
    // An invalid index has no model and ends the loop at once.
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    return index;
}

QRect DropDownButtonDelegate::buttonRect(const QRect& cell)
{
    // A 22-pixel-high cell with top 0 and right edge 99 gives a 20-pixel square at x 80 and y 1:
    // 99 - 20 + 1 = 80, and (22 - 20) / 2 = 1.
    const int side = std::min(cell.height(), 20);
    return {cell.right() - side + 1, cell.top() + (cell.height() - side) / 2, side, side};
}

void DropDownButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem text = option;
    // The text is drawn in the cell minus the button, so long text stops before the button instead
    // of running under it.
    text.rect.setRight(buttonRect(option.rect).left() - 1);
    QStyledItemDelegate::paint(painter, text, index);

    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
    QStyleOption arrow;
    // The arrow is inset 4 pixels on the left and right and 5 pixels at the top and bottom inside
    // the button.
    arrow.rect = button.rect.adjusted(4, 5, -4, -5);
    arrow.state = QStyle::State_Enabled;
    arrow.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
}

bool DropDownButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the button is consumed and raises the request. Other
        // clicks behave as in any cell, so the cell can still be selected.
        if (mouse->button() == Qt::LeftButton &&
            buttonRect(option.rect).contains(mouse->position().toPoint())) {
            emit dropDownRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* CountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(m_minimum, m_maximum);
    spin->setFrame(false);
    return spin;
}

void CountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The stored value is rounded, so 2.6 opens as 3; the spin box clamps it to its range.
    static_cast<QSpinBox*>(editor)->setValue(qRound(index.data(Qt::EditRole).toDouble()));
}

void CountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spin = static_cast<QSpinBox*>(editor);
    // interpretText takes a number that was typed but not yet accepted, so a value typed without
    // pressing Enter still counts.
    spin->interpretText();
    // Writing only a changed value keeps an untouched editor from reaching the model's setData
    // when it closes.
    if (spin->value() != qRound(index.data(Qt::EditRole).toDouble()))
        model->setData(index, spin->value());
}

void postOpenEditor(QAbstractItemView* view)
{
    // The focused widget is taken as the open editor only when it lies inside the view. With the
    // focus elsewhere, or on the view itself, nothing happens.
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == view || !view->isAncestorOf(editor))
        return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    if (!delegate)
        return;
    // commitData is emitted before closeEditor, so the value is written before the editor goes
    // away.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

} // namespace boxcraft
