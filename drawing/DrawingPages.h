#pragma once

#include "drawing/DrawObjectList.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace boxcraft {

struct DrawingView;

// One sheet of the drawing (or a view's rectangle): its corners in the drawing space and its own
// objects, which start at its top-left corner.
struct TDrwPageRec
{
    TDrwPageRec(TPointExtended topLeft, TPointExtended bottomRight, int number, QString name)
        : nTopLeft(topLeft), nBottomRight(bottomRight), nNumber(number), sName(std::move(name)),
          arDrwObjects(topLeft)
    {}

    TPointExtended nTopLeft;
    TPointExtended nBottomRight;
    int nNumber = 0;
    QString sName;
    TarDrwObjects arDrwObjects;
    // How the page is sent: 3 (at its corner with the composition's sheet width: the additional
    // components and the production sheets), −1 (as it stands: the production specification), any
    // other value with its start offset.
    int nPageType = 0;
};

// The sheets of one drawing build, in the order they are sent. A production sheet carries its sheet
// number × 1000.
class TarDrwPages
{
public:
    TDrwPageRec& add(TPointExtended topLeft, TPointExtended bottomRight, int number, const QString& name);
    int count() const { return int(m_pages.size()); }
    TDrwPageRec& at(int i) { return *m_pages[size_t(i)]; }
    const TDrwPageRec& at(int i) const { return *m_pages[size_t(i)]; }
    void clear() { m_pages.clear(); }

    // The first page with that number; −1 when none has it.
    int FindIndexByNumber(int number) const;
    bool DeleteItem(int index);

    // The title block of production sheet `sheet` (page sheet × 1000): its objects moved by
    // −offset, then "Schema_block" for sheet 1 and "STAMP_A4_H_WD" for any other. Nothing for a
    // negative sheet or a page that does not exist.
    void AddProdStamp(int sheet, TPointExtended offset, const TStampFields& fields);
    // The additional components sheet's title block ("STAMP_A4_H", no side text).
    void AddAdditionalComponentsStamp(int sheet, TPointExtended offset, TStampFields fields);

    // Every page in list order, as its page type says; `sheetWidth` and `textScale` are the
    // composition's, for the pages sent at their corner.
    void sendPages(const BlockFieldTable& table, long double sheetWidth, long double textScale,
                   const DrawObjectSender& send);

private:
    std::vector<std::unique_ptr<TDrwPageRec>> m_pages;
};

// The three views a build fills: "Schema view" (0), "Specification view" (1) and "Additional
// components view" (2), appended with both corners at the origin.
void CreateChildViews(QList<DrawingView>& views);

} // namespace boxcraft
