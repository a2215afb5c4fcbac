#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QVector>

#include <functional>

class QAbstractItemView;
class QAbstractProxyModel;

namespace boxcraft {

class MemTable;

// One column of a grid over a data set.
struct GridColumn
{
    enum Kind {
        Text,
        Check,         // 0/1 shown as a check box
        WindowsColour, // a colour value 0x00BBGGRR shown as the cell's background
        RgbCell,       // the text on the colour of the row's R, G and B fields
    };
    QString field;
    QString title;
    Kind kind = Text;
    bool hidden = false;
    bool editable = false;
    // A column of another subsystem's figures about the row, shown as text instead of `field`.
    std::function<QVariant(int row)> text = {};
};

// A colour value as the working set and the Windows program store it (0x00BBGGRR).
QColor windowsColour(int value);

// The columns a grid shows of a data set, in the grid's order and with the grid's titles, which
// translation may set (setHeaderData). Rows are the data set's rows as shown. Edits go to an
// editor function, which writes them through the data set.
class MemTableColumns : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Editor = std::function<bool(int row, const QString& field, const QVariant& value)>;

    MemTableColumns(MemTable* source, QVector<GridColumn> columns, QObject* parent = nullptr);

    MemTable* source() const { return m_source; }
    const GridColumn& column(int i) const { return m_columns[i]; }
    int columnOf(const QString& field) const;
    void setEditor(Editor editor) { m_editor = std::move(editor); }
    // The text colour of a whole row (an invalid colour: the grid's own).
    using RowColour = std::function<QColor(int row)>;
    void setRowColour(RowColour colour) { m_rowColour = std::move(colour); }
    // The rows' colours changed without their values.
    void repaintRows();
    // A computed column's values changed.
    void repaintColumn(int column);
    // Another field for a column (the name column of another language); the title stays.
    void setColumnField(int i, const QString& field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    MemTable* m_source;
    QVector<GridColumn> m_columns;
    Editor m_editor;
    RowColour m_rowColour;
};

// A grid over a data set: its hidden columns hidden, and its current row kept the data set's
// current row in both directions (so that the details of that row follow the grid). A grid that
// sorts or filters shows the model `through` a proxy; followCurrentRow maps its rows.
void showColumns(QAbstractItemView* view, MemTableColumns* model, QAbstractProxyModel* through = nullptr);
void followCurrentRow(QAbstractItemView* view, MemTableColumns* model);
// The data set's row of a grid's index, through any proxies (-1 for none), and its model index.
int sourceRowOf(const QModelIndex& shown);
QModelIndex sourceIndexOf(const QModelIndex& shown);
// An editor open in the grid (the one with the focus) writes its value and closes.
void postOpenEditor(QAbstractItemView* view);

// A cell with a drop-down button at its right end; a click on the button asks for the chooser.
class DropDownButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect buttonRect(const QRect& cell);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void dropDownRequested(const QModelIndex& index);
};

// A whole-number cell edited with up/down buttons.
class CountDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CountDelegate(int minimum, int maximum, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_minimum(minimum), m_maximum(maximum)
    {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_minimum;
    int m_maximum;
};

} // namespace boxcraft
