/*
 * Lists the specification table in a side panel as three columns (legend number, name with its
 * article, quantity), with a note editor below it and an export to a file. SpecificationListModel
 * sits on the MemTable as an identity proxy. It passes the table's row changes through unchanged,
 * but it answers each cell by reading named source columns, so the proxy's three columns do not
 * follow the table's own column order. SpecificationNameDelegate paints the name column and sizes
 * its rows from the article that the model offers under CodeRole. SpecificationPanel builds the
 * view and the note. It reads the bill when it is shown, and again on a stale signal through one
 * queued read. It copies the note into the state on every edit, and it exports with titles kept in
 * hidden labels so that they follow the interface language.
 */
#include "specification/ui/SpecificationPanel.h"

#include "configuration/AppState.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "specification/SpecificationExport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace boxcraft {

namespace {
// Inner margin in pixels on every side of a name cell. paint and sizeHint both use it, so the text
// is painted inside the height that was asked for.
constexpr int kPadding = 3;
// Enough for a name of the bill on two or three lines beside its number and quantity.
constexpr int kReadableWidth = 320;
} // namespace

// With the source model set, the proxy forwards the MemTable's inserts, removals and resets as
// they are, which lets the view keep its selection across a read.
SpecificationListModel::SpecificationListModel(MemTable* specification, QObject* parent)
    : QIdentityProxyModel(parent), m_source(specification)
{
    setSourceModel(specification);
}

// Only the name column depends on the language, so only that column is signalled. Setting the same
// language returns before any signal, so nothing is repainted.
void SpecificationListModel::setLanguage(int language)
{
    if (m_language == language)
        return;
    m_language = language;
    // An empty model is not signalled, because index(rowCount() - 1, ...) would be invalid for
    // zero rows.
    if (rowCount() > 0)
        emit dataChanged(index(0, NameAndCode), index(rowCount() - 1, NameAndCode));
}

// Only top-level rows have columns, and there are always the three of the enum, whatever number of
// columns the MemTable holds.
int SpecificationListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Every value is read from the source row by column name, so a source column's position in the
// table does not matter.
QVariant SpecificationListModel::data(const QModelIndex& index, int role) const
{
    // m_source is a QPointer, so once the table has been deleted every role answers empty instead
    // of reading freed memory.
    if (!index.isValid() || !m_source || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    // Alignment is answered for every column: the quantity is right-aligned, the others
    // left-aligned, and all sit at the top so that a wrapped name lines up with its number.
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == Quantity ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    // Takes VC_NAME_RUS_FULL when m_language is 1, else VC_NAME_FULL, and falls back to VC_NAME
    // when that full name is blank. For example, a full name of "  " with VC_NAME "Gland M20"
    // gives "Gland M20".
    auto name = [&] {
        QString text = m_source
                           ->value(row, m_language == 1 ? QStringLiteral("VC_NAME_RUS_FULL")
                                                        : QStringLiteral("VC_NAME_FULL"))
                           .toString();
        if (text.trimmed().isEmpty())
            text = m_source->value(row, QStringLiteral("VC_NAME")).toString();
        return text.trimmed();
    };
    const QString code = m_source->value(row, QStringLiteral("VEXO_CODE")).toString().trimmed();
    // The article is offered only on the name column, where the delegate draws it as a second
    // line.
    if (role == CodeRole)
        return index.column() == NameAndCode ? QVariant(code) : QVariant();
    // The tooltip shows the name and the article on two lines, or just the name when the article
    // is empty.
    if (role == Qt::ToolTipRole && index.column() == NameAndCode)
        return code.isEmpty() ? name() : name() + u'\n' + code;
    // Roles other than display, alignment, tooltip and CodeRole answer empty, which means no
    // decoration, font or edit data.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Position:
        return m_source->value(row, QStringLiteral("VC_LEGEND_NO")).toString().trimmed();
    case NameAndCode:
        return name();
    case Quantity:
        // The quantity is formatted in the default locale with up to 10 significant digits. So 2
        // shows as "2", and 2.5 shows as "2.5", or as "2,5" under a comma locale.
        return QLocale().toString(m_source->value(row, QStringLiteral("N_COUNT")).toDouble(), 'g', 10);
    }
    return {};
}

// Vertical headers and non-display roles fall through to the base. Titles stored by setHeaderData
// take precedence over the built-in ones for their section.
QVariant SpecificationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    if (m_titles.contains(section))
        return m_titles.value(section);
    // Built-in titles, used until the grid's translation sets its own.
    switch (section) {
    case Position:
        return QStringLiteral("#");
    case NameAndCode:
        return tr("Name\nCode");
    case Quantity:
        return tr("Quantity");
    }
    return {};
}

// Accepts only horizontal titles in the edit or display role for the three columns, and keeps them
// in this proxy rather than in the source. The headerDataChanged signal makes the view repaint
// that one section.
bool SpecificationListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                           int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0 ||
        section >= ColumnCount)
        return false;
    m_titles.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

// Lets the style draw the background, selection and focus with the text cleared, then draws the
// name wrapped and the article below it.
void SpecificationNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // After initStyleOption, opt.text holds the display role, which is the name that data()
    // produced.
    const QString name = opt.text;
    const QString code = index.data(SpecificationListModel::CodeRole).toString();
    // Clearing the text keeps the style from drawing the name a second time, unwrapped, under the
    // painted one.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    // The same inset as sizeHint, so the painted lines fit the row height that was asked for.
    QRect area = opt.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter->save();
    // Selected rows use the highlighted text colour so that the name stays readable on the
    // selection colour.
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    QRect used;
    // `used` receives the rectangle the wrapped name took up, and the article starts one pixel
    // below its bottom.
    painter->drawText(area, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), name, &used);
    if (!code.isEmpty()) {
        area.setTop(used.bottom() + 1);
        // PlaceholderText gives the article the quieter colour, except on a selected row, where it
        // matches the name.
        QColor quiet =
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
        painter->setPen(quiet);
        // The article is drawn on a single line without wrapping, which matches the one line of
        // height that sizeHint adds for it.
        painter->drawText(area, int(Qt::AlignLeft | Qt::AlignTop), code);
    }
    painter->restore();
}

// The width is the view's column width when the view is a QTableView, otherwise the option's
// rectangle, and never less than 40 pixels. The height is the wrapped name plus one font line when
// there is an article, plus padding. For example, a name wrapping to two 15-pixel lines with an
// article gives 30 + 15 + 6 = 51.
QSize SpecificationNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics fm(option.font);
    int width = option.rect.width() - 2 * kPadding;
    if (const auto* view = qobject_cast<const QTableView*>(option.widget))
        width = view->columnWidth(index.column()) - 2 * kPadding;
    width = std::max(width, 40);
    // The height of 100000 leaves the bounding box free to grow, so it measures every wrapped line
    // of the name.
    const QRect name = fm.boundingRect(QRect(0, 0, width, 100000), int(Qt::AlignLeft | Qt::TextWordWrap),
                                       index.data().toString());
    const bool hasCode = !index.data(SpecificationListModel::CodeRole).toString().isEmpty();
    return {width + 2 * kPadding, name.height() + (hasCode ? fm.height() : 0) + 2 * kPadding};
}

// The splitter holds the grid group first and the note group second. Hidden labels carry the texts
// the export writes.
SpecificationPanel::SpecificationPanel(TDM& dm, AppState& state, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_state(state)
{
    setObjectName(QStringLiteral("PanelSpecification"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("SplitterSpecification"));
    // Neither part of the splitter can be dragged shut, so the note stays reachable.
    split->setChildrenCollapsible(false);
    layout->addWidget(split);

    auto* grid = new QGroupBox(tr("Specification"), split);
    grid->setObjectName(QStringLiteral("GroupBoxSpecification"));
    auto* gridLayout = new QVBoxLayout(grid);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QToolBar(grid);
    m_bar = bar;
    bar->setObjectName(QStringLiteral("ToolBarSpecification"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* refresh =
        bar->addAction(QApplication::style()->standardIcon(QStyle::SP_BrowserReload), tr("Refresh"));
    refresh->setObjectName(QStringLiteral("ActionRefreshSpecification"));
    // Refresh only emits refreshRequested; reading the bill is left to whoever is connected to it.
    connect(refresh, &QAction::triggered, this, &SpecificationPanel::refreshRequested);
    m_export = bar->addAction(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton),
                              tr("Export specification…"));
    m_export->setObjectName(QStringLiteral("ActionExportSpecification"));
    connect(m_export, &QAction::triggered, this, &SpecificationPanel::chooseExportFile);
    gridLayout->addWidget(bar);

    m_model = new SpecificationListModel(dm.specification().MemTableEhSpecification, this);
    // The bill is read when it is out of date and shown, once for any number of changes.
    MemTable* bill = dm.specification().MemTableEhSpecification;
    // A hidden panel ignores the signal, because showEvent reads the bill when the panel appears.
    // While a read is queued, further stale signals add nothing.
    connect(bill, &MemTable::becameStale, this, [this, bill] {
        if (!isVisible() || m_readQueued)
            return;
        m_readQueued = true;
        // A zero-delay single shot runs after the current event, so any number of changes in one
        // pass lead to a single sync. Visibility is checked again because the panel may have been
        // hidden in between.
        QTimer::singleShot(0, this, [this, bill] {
            m_readQueued = false;
            if (isVisible())
                bill->sync();
        });
    });
    m_view = new QTableView(grid);
    m_view->setObjectName(QStringLiteral("DBGridEhSpecification"));
    m_view->setModel(m_model);
    // The delegate is parented to the view, so it lives exactly as long as the view does.
    m_view->setItemDelegateForColumn(SpecificationListModel::NameAndCode,
                                     new SpecificationNameDelegate(m_view));
    m_view->verticalHeader()->hide();
    m_view->setWordWrap(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-pixel scrolling, because rows differ in height with their wrapped names.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(SpecificationListModel::Position, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SpecificationListModel::NameAndCode, QHeaderView::Stretch);
    header->setSectionResizeMode(SpecificationListModel::Quantity, QHeaderView::ResizeToContents);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows are as high as their wrapped names.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridLayout->addWidget(m_view);

    auto* noteBox = new QGroupBox(tr("Specification note"), split);
    noteBox->setObjectName(QStringLiteral("GroupBoxSpecificationNote"));
    auto* noteLayout = new QVBoxLayout(noteBox);
    noteLayout->setContentsMargins(2, 2, 2, 2);
    m_note = new QPlainTextEdit(noteBox);
    m_note->setObjectName(QStringLiteral("MemoSpecificationNote"));
    noteLayout->addWidget(m_note);
    // Every edit writes the note into the state at once. showState blocks this signal when it puts
    // the state's note back, so that write does not echo.
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_state.titleBlock.specificationNote = m_note->toPlainText(); });
    split->addWidget(grid);
    split->addWidget(noteBox);
    // Of any extra height, the grid gets five parts and the note one.
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 1);

    // Texts the export writes, translated with the window.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("PanelSpecificationTexts"));
    texts->hide();
    // Each label is parented to the hidden container, so it never shows. exportTo and
    // chooseExportFile read its text at the time of use, in whatever language it holds then.
    auto hidden = [texts](const char* name, const QString& text) {
        auto* l = new QLabel(text, texts);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_groupTitle = hidden("LabelExportGroup", tr("Group"));
    m_sheetTitle = hidden("LabelExportSheet", tr("Specification"));
    // %1 is filled with the file path when an export fails.
    m_exportFailed = hidden("LabelExportFailed", tr("The specification could not be exported to %1:"));
    // The two filters are separated by ";;" as QFileDialog expects; chooseExportFile splits them
    // to find the first one.
    m_fileTypes =
        hidden("LabelExportFileTypes", tr("Excel workbook (*.xlsx);;Text, semicolon-separated (*.csv)"));
    showState();
}

// The bill is read each time the panel appears, which covers the stale signals that were ignored
// while it was hidden.
void SpecificationPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_dm.specification().MemTableEhSpecification->sync();
}

// At least kReadableWidth. For example, a tool bar 350 pixels wide gives 374.
int SpecificationPanel::openingWidth() const
{
    // The bar, and room for the group box's frame and margins around it.
    return std::max(kReadableWidth, m_bar->sizeHint().width() + 24);
}

// Only the width is raised; the height stays the layout's own minimum.
QSize SpecificationPanel::minimumSizeHint() const
{
    return {openingWidth(), QWidget::minimumSizeHint().height()};
}

// Comparing first leaves an unchanged note alone, with its cursor and undo history. The blocker
// keeps textChanged from writing the same text back into the state.
void SpecificationPanel::showState()
{
    if (m_note->toPlainText() != m_state.titleBlock.specificationNote) {
        const QSignalBlocker quiet(m_note);
        m_note->setPlainText(m_state.titleBlock.specificationNote);
    }
}

// The column titles come from the state's legend labels 0, 2, 3, 5 and 6. Each falls back to
// BillColumns' own default when the label is empty. The group and sheet titles come from the
// hidden labels, and the file format from the path's suffix.
bool SpecificationPanel::exportTo(const QString& path, QString* error)
{
    BillColumns columns;
    auto word = [this](int index, const QString& fallback) {
        const QString w = m_state.legendLabel(index);
        return w.isEmpty() ? fallback : w;
    };
    columns.group = m_groupTitle->text();
    columns.positions = word(0, columns.positions);
    columns.name = word(2, columns.name);
    columns.quantity = word(3, columns.quantity);
    columns.article = word(5, columns.article);
    columns.maker = word(6, columns.maker);
    columns.sheet = m_sheetTitle->text();
    return exportSpecification(m_dm, m_state.CurrentLanguage, columns, billFormatOf(path), path, error);
}

// Either function may be empty; chooseExportFile tests each before calling it.
void SpecificationPanel::setDialogFolder(std::function<QString()> startFolder,
                                         std::function<void(const QString&)> chosen)
{
    m_startFolder = std::move(startFolder);
    m_chosen = std::move(chosen);
}

// The first filter, the workbook, is preselected, and the suggested name is the sheet title with
// ".xlsx", placed in the start folder.
void SpecificationPanel::chooseExportFile()
{
    const QStringList filters = m_fileTypes->text().split(QStringLiteral(";;"));
    QString selected = filters.value(0);
    const QString folder =
        m_startFolder ? m_startFolder() : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path =
        QFileDialog::getSaveFileName(this, m_export->text().remove(u'…'),
                                     QDir(folder).filePath(m_sheetTitle->text() + QStringLiteral(".xlsx")),
                                     m_fileTypes->text(), &selected);
    // An empty path means the dialog was cancelled, and nothing is exported.
    if (path.isEmpty())
        return;
    // The chosen path is passed on as it was chosen, before any suffix is added.
    if (m_chosen)
        m_chosen(path);
    // A name without a suffix takes the one of the chosen file type.
    if (QFileInfo(path).suffix().isEmpty())
        path += selected.contains(QStringLiteral("*.csv")) ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    QString error;
    // On failure, the message names the path with native separators and appends the export's own
    // error text.
    if (!exportTo(path, &error))
        QMessageBox::warning(this, m_export->text().remove(u'…'),
                             m_exportFailed->text().arg(QDir::toNativeSeparators(path)) + u'\n' + error);
}

} // namespace boxcraft
