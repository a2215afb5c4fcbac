/*
 * A horizontal header that reserves a strip of m_boxHeight pixels under the titles and places one
 * line edit per proxy column in it. makeBoxes grows the list of boxes to the proxy's column count
 * whenever the proxy resets or gains columns. Each box sends its text to the proxy's filter for
 * its column. placeBoxes recomputes every box's position from the current section layout after any
 * resize, move, scroll or geometry update.
 */
#include "interior/ui/FilterHeader.h"

#include "interior/ui/NaturalSortProxy.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace boxcraft {

FilterHeader::FilterHeader(NaturalSortProxy* proxy, QAbstractItemView* view)
    : QHeaderView(Qt::Horizontal, view), m_proxy(proxy)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // The strip is as tall as a default line edit asks, measured once from a temporary one.
    m_boxHeight = QLineEdit().sizeHint().height();
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeBoxes);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeBoxes);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterHeader::placeBoxes);
    connect(proxy, &QAbstractItemModel::modelReset, this, &FilterHeader::makeBoxes);
    connect(proxy, &QAbstractItemModel::columnsInserted, this, &FilterHeader::makeBoxes);
    makeBoxes();
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.rheight() += m_boxHeight;
    return size;
}

void FilterHeader::updateGeometries()
{
    // The bottom margin keeps the base class from drawing sections over the boxes; placeBoxes then
    // runs after the sections have their new geometry.
    setViewportMargins(0, 0, 0, m_boxHeight);
    QHeaderView::updateGeometries();
    placeBoxes();
}

void FilterHeader::makeBoxes()
{
    const int columns = m_proxy->columnCount();
    // Boxes are only ever added: after a reset to fewer columns the extra boxes stay, and
    // placeBoxes hides them.
    while (m_boxes.size() < columns) {
        const int column = int(m_boxes.size());
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("edColumnFilter"));
        box->setClearButtonEnabled(true);
        box->setPlaceholderText(tr("Filter"));
        box->setToolTip(tr("Shows only the rows whose cell in this column contains the text typed here"));
        connect(box, &QLineEdit::textChanged, this,
                [this, column](const QString& text) { m_proxy->setColumnFilter(column, text); });
        m_boxes.append(box);
    }
    placeBoxes();
}

void FilterHeader::placeBoxes()
{
    const int top = height() - m_boxHeight;
    for (int c = 0; c < m_boxes.size(); ++c) {
        QLineEdit* box = m_boxes[c];
        if (c >= count() || isSectionHidden(c)) {
            box->hide();
            continue;
        }
        box->setGeometry(sectionViewportPosition(c), top, sectionSize(c), m_boxHeight);
        box->show();
    }
}

} // namespace boxcraft
