#include "drawing/DrawObjectStore.h"

#include <QDebug>

namespace boxcraft {

DrawObjectStore::DrawObjectStore() : m_slots(kSlots) {}

void DrawObjectStore::ClearDrawObjectStore()
{
    for (TRecDrawObject& r : m_slots) {
        r.nId = 0;
        r.bPlaced = false;
    }
    m_refused = 0;
}

int DrawObjectStore::NextFreeDrawObjectSlot() const
{
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[i].nId <= 0)
            return i + 1;
    return kNoSlot;
}

bool DrawObjectStore::StoreDrawObject(const TRecDrawObject& record, int slot)
{
    if (slot <= 0)
        slot = NextFreeDrawObjectSlot();
    if (slot > kSlots) {
        ++m_refused;
        if (m_reporter)
            m_reporter(record, slot);
        else
            qWarning().noquote() << QStringLiteral("Draw object %1 (%2) refused: the store holds %3 objects")
                                        .arg(record.nId)
                                        .arg(record.sName)
                                        .arg(kSlots);
        return false;
    }
    m_slots[slot - 1] = record;
    return true;
}

void DrawObjectStore::forEachToSend(const std::function<void(const TRecDrawObject&)>& send) const
{
    for (const TRecDrawObject& r : m_slots)
        if (r.nId > 0 && !r.bPlaced)
            send(r);
}

int DrawObjectStore::countToSend() const
{
    int n = 0;
    for (const TRecDrawObject& r : m_slots)
        n += r.nId > 0 && !r.bPlaced;
    return n;
}

} // namespace boxcraft
