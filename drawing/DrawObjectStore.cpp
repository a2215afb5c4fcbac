/*
 * Keeps draw records in slots numbered from 1 up to a fixed capacity, making the slots in growing
 * steps as higher numbers are used. A slot is free while its nId is 0 or less. m_firstFree caches
 * the lowest index that may be free: the search moves it forward, and every path that can free a
 * slot moves it back. Records with no slot within the capacity are counted and reported instead of
 * stored.
 */
#include "drawing/DrawObjectStore.h"

#include <QDebug>

#include <algorithm>

namespace boxcraft {

// A capacity below 1 becomes 1, and at most 3000 slots are made at the start.
DrawObjectStore::DrawObjectStore(int capacity) : m_capacity(std::max(capacity, 1))
{
    makeSlots(std::min(m_capacity, kSlots));
}

void DrawObjectStore::makeSlots(int count)
{
    if (count <= int(m_slots.size()))
        return;
    // Grown in steps, so a drawing that fills many slots moves the records a few times only.
    const size_t wanted =
        std::min<size_t>(size_t(m_capacity), std::max<size_t>(size_t(count), 2 * m_slots.size()));
    // Example: capacity 10000 with 3000 slots made and slot 3001 wanted grows the store to 6000.
    m_slots.resize(wanted);
}

void DrawObjectStore::ClearDrawObjectStore()
{
    for (TRecDrawObject& r : m_slots) {
        r.nId = 0;
        r.bPlaced = false;
    }
    m_firstFree = 0;
    m_refused = 0;
}

int DrawObjectStore::NextFreeDrawObjectSlot() const
{
    while (m_firstFree < m_slots.size() && m_slots[m_firstFree].nId > 0)
        ++m_firstFree;
    // A number past the slots made but within the capacity is still offered; StoreDrawObject makes
    // that slot.
    if (m_firstFree < m_slots.size() || int(m_firstFree) < m_capacity)
        return int(m_firstFree) + 1;
    return m_capacity + 1;
}

bool DrawObjectStore::StoreDrawObject(const TRecDrawObject& record, int slot)
{
    if (slot <= 0)
        slot = NextFreeDrawObjectSlot();
    if (slot > m_capacity) {
        ++m_refused;
        if (m_reporter)
            m_reporter(record, slot);
        else
            qWarning().noquote() << QStringLiteral("Draw object %1 (%2) refused: the store holds %3 objects")
                                        .arg(record.nId)
                                        .arg(record.sName)
                                        .arg(m_capacity);
        return false;
    }
    makeSlots(slot);
    m_slots[size_t(slot - 1)] = record;
    // A record stored with nId <= 0 leaves its slot free.
    if (record.nId <= 0)
        m_firstFree = std::min(m_firstFree, size_t(slot - 1));
    return true;
}

const TRecDrawObject& DrawObjectStore::slot(int number) const
{
    static const TRecDrawObject unused;
    // Numbers outside the slots made read one shared default record that is never stored into.
    return number >= 1 && size_t(number) <= m_slots.size() ? m_slots[size_t(number - 1)] : unused;
}

TRecDrawObject& DrawObjectStore::slot(int number)
{
    makeSlots(number);
    // The caller may free the slot through the reference.
    m_firstFree = std::min(m_firstFree, size_t(number - 1));
    return m_slots[size_t(number - 1)];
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
