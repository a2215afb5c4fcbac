/*
 * Keeps the sheets of one build in send order, each record owned through its own pointer so that
 * references from add and at stay valid as more pages are added. The title-block helpers find a
 * page by number, shift its objects by the offset, add the stamp block and fill its fields.
 * sendPages walks the list once and lets each page's type choose how its objects reach the sender.
 */
#include "drawing/DrawingPages.h"

#include "drawing/DrawingController.h"

#include <cmath>

namespace boxcraft {

TDrwPageRec& TarDrwPages::add(TPointExtended topLeft, TPointExtended bottomRight, int number,
                              const QString& name)
{
    // The record lives on the heap, so the reference returned here stays valid when the vector
    // grows.
    m_pages.push_back(std::make_unique<TDrwPageRec>(topLeft, bottomRight, number, name));
    return *m_pages.back();
}

int TarDrwPages::FindIndexByNumber(int number) const
{
    // Linear search; when several pages share a number, the first in list order wins.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->nNumber == number)
            return int(i);
    return -1;
}

bool TarDrwPages::DeleteItem(int index)
{
    // An index out of range leaves the list as it is; the result is true in both cases.
    if (index >= 0 && size_t(index) < m_pages.size())
        m_pages.erase(m_pages.begin() + index);
    return true;
}

void TarDrwPages::AddProdStamp(int sheet, TPointExtended offset, const TStampFields& fields)
{
    if (sheet < 0)
        return;
    // Production sheets are stored under their number × 1000, so sheet 2 is looked up as page
    // 2000.
    const int index = FindIndexByNumber(sheet * 1000);
    if (index < 0)
        return;
    TarDrwObjects& objects = at(index).arDrwObjects;
    objects.MoveAllComponents(offset);
    objects.AddStamp(1, sheet == 1 ? QStringLiteral("Schema_block") : QStringLiteral("STAMP_A4_H_WD"));
    objects.FillStampFields(fields);
}

void TarDrwPages::AddAdditionalComponentsStamp(int sheet, TPointExtended offset, TStampFields fields)
{
    if (sheet < 0)
        return;
    // Unlike the production sheets, this page is found by its plain number.
    const int index = FindIndexByNumber(sheet);
    if (index < 0)
        return;
    TarDrwObjects& objects = at(index).arDrwObjects;
    objects.MoveAllComponents(offset);
    objects.AddStamp(1, QStringLiteral("STAMP_A4_H"));
    // The fields arrive by value, so clearing the side text touches only this copy.
    fields.sSide.clear();
    objects.FillStampFields(fields);
}

void TarDrwPages::sendPages(const BlockFieldTable& table, long double sheetWidth, long double textScale,
                            const DrawObjectSender& send)
{
    for (const std::unique_ptr<TDrwPageRec>& page : m_pages) {
        TarDrwObjects& objects = page->arDrwObjects;
        switch (page->nPageType) {
        case 3:
            objects.AddTextToStampFields(2, table);
            // The corner is truncated toward zero before sending: a corner at (12.7, -3.4) is sent
            // at (12, -3).
            objects.SendDrwObjectsInfoXY(std::trunc(page->nTopLeft.X), std::trunc(page->nTopLeft.Y), 1,
                                         sheetWidth, textScale, send);
            break;
        case -1:
            objects.SendDrwObjectsInfo(false, 1, send);
            break;
        default:
            objects.SendDrwObjectsInfo(true, 1, send);
            break;
        }
    }
}

void CreateChildViews(QList<DrawingView>& views)
{
    // The views are appended after any entries already in the list, with both corners left at
    // their defaults.
    views << DrawingView{.number = 0, .name = QStringLiteral("Schema view")}
          << DrawingView{.number = 1, .name = QStringLiteral("Specification view")}
          << DrawingView{.number = 2, .name = QStringLiteral("Additional components view")};
}

} // namespace boxcraft
