/*
 * Presents the in-memory specification table as a read-only list of four columns with a refresh
 * button. The proxy model keeps the source's rows and row signals but replaces the columns. data()
 * reads named fields of the source row directly rather than mapping source columns, and picks the
 * name field by language. The panel connects a toolbar action to refreshRequested and shows the
 * model in a table that selects whole rows and cannot be edited.
 */
#include "app/SpecificationPanel.h"

#include "data/MemTable.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace boxcraft {

SpecificationListModel::SpecificationListModel(MemTable* specification, QObject* parent)
    : QIdentityProxyModel(parent), m_source(specification)
{
    // As an identity proxy, the source's row inserts, removals and resets pass straight through to
    // the view.
    setSourceModel(specification);
}

void SpecificationListModel::setLanguage(int language)
{
    if (m_language == language)
        return;
    m_language = language;
    // Only the Name column depends on the language, so only column 1 is announced as changed; an
    // empty model emits nothing, since index(-1, 1) would not be a valid index.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

int SpecificationListModel::columnCount(const QModelIndex& parent) const
{
    // There are always four columns, whatever the source holds; child indexes get none, which
    // keeps the model flat.
    return parent.isValid() ? 0 : 4;
}

QVariant SpecificationListModel::data(const QModelIndex& index, int role) const
{
    // The QPointer becomes null if the table is destroyed, and every cell is then empty.
    if (!index.isValid() || !m_source || index.column() >= 4)
        return {};
    // Quantities align right so their digits line up.
    if (role == Qt::TextAlignmentRole && index.column() == 3)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const int row = index.row();
    switch (index.column()) {
    case 0:
        return m_source->value(row, QStringLiteral("VC_LEGEND_NO")).toString().trimmed();
    case 1: {
        QString name = m_source
                           ->value(row, m_language == 1 ? QStringLiteral("VC_NAME_RUS_FULL")
                                                        : QStringLiteral("VC_NAME_FULL"))
                           .toString();
        if (name.isEmpty())
            name = m_source->value(row, QStringLiteral("VC_NAME")).toString();
        return name;
    }
    case 2:
        return m_source->value(row, QStringLiteral("VEXO_CODE"));
    case 3: {
        const double n = m_source->value(row, QStringLiteral("N_COUNT")).toDouble();
        // The 'g' format with 10 significant digits drops trailing zeros: 2.0 shows as 2 and 0.5
        // as 0.5, with the locale's decimal separator.
        return QLocale().toString(n, 'g', 10);
    }
    }
    return {};
}

QVariant SpecificationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall through to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("Pos.");
    case 1:
        return tr("Name");
    case 2:
        return tr("Article");
    case 3:
        return tr("Qty.");
    }
    return {};
}

SpecificationPanel::SpecificationPanel(MemTable* specification, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSpecification"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarSpecification"));
    QAction* refresh =
        bar->addAction(QApplication::style()->standardIcon(QStyle::SP_BrowserReload), tr("Refresh"));
    connect(refresh, &QAction::triggered, this, &SpecificationPanel::refreshRequested);
    layout->addWidget(bar);
    m_model = new SpecificationListModel(specification, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("DBGridEhSpecification"));
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The name column takes the spare width; the position column fits its contents.
    m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_view);
}

} // namespace boxcraft
