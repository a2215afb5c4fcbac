#pragma once

#include <QHeaderView>
#include <QVector>

class QLineEdit;

namespace boxcraft {

class NaturalSortProxy;

// Column titles with a filter box under each: what is typed in a column's box keeps the rows whose
// cell of that column holds it (the proxy's column filter); a click on a title sorts. The boxes
// follow the sections when they are resized, moved, hidden or scrolled. All are named
// "edColumnFilter", so one entry of the language files gives their texts.
class FilterHeader : public QHeaderView
{
    Q_OBJECT
public:
    FilterHeader(NaturalSortProxy* proxy, QAbstractItemView* view);

    QLineEdit* filterBox(int column) const { return m_boxes.value(column); }
    int filterHeight() const { return m_boxHeight; }
    QSize sizeHint() const override;

protected:
    void updateGeometries() override;

private:
    void makeBoxes();
    void placeBoxes();

    NaturalSortProxy* m_proxy;
    QVector<QLineEdit*> m_boxes;
    int m_boxHeight = 0;
};

} // namespace boxcraft
