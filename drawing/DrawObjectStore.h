#pragma once

#include "drawing/DrawObject.h"

#include <functional>
#include <vector>

namespace boxcraft {

// The draw objects that the composition of one drawing collects and the store sweep sends:
// slots 1 to capacity (3000 unless told otherwise). A slot whose nId is 0 or less is free.
class DrawObjectStore
{
public:
    static constexpr int kSlots = 3000;
    // Returned by NextFreeDrawObjectSlot when every slot of a 3000-slot store is taken.
    static constexpr int kNoSlot = kSlots + 1;

    // A store of `capacity` slots. Slots beyond the first 3000 are made when first used, so a
    // large capacity costs nothing until a drawing needs it.
    explicit DrawObjectStore(int capacity = kSlots);

    int capacity() const { return m_capacity; }

    // Every slot's nId to 0 and bPlaced to false; the other fields are overwritten when a slot
    // is used again.
    void ClearDrawObjectStore();
    // The lowest free slot; capacity + 1 when every slot is taken.
    int NextFreeDrawObjectSlot() const;
    // Copies the record into the slot (the next free one when slot <= 0). A record that has no
    // slot to go to (all slots taken, or a slot number beyond the capacity) is refused: false,
    // and the refusal is reported; nothing is written outside the store.
    bool StoreDrawObject(const TRecDrawObject& record, int slot = 0);

    // Slot 1..capacity. A slot never used reads as a free, reset record.
    const TRecDrawObject& slot(int number) const;
    TRecDrawObject& slot(int number);

    // The objects the store sweep sends, in slot order: nId > 0 and not placed.
    void forEachToSend(const std::function<void(const TRecDrawObject&)>& send) const;
    int countToSend() const;

    // Refused records since the last clear, and who is told of each refusal (by default the
    // program's log).
    int refusedCount() const { return m_refused; }
    void setRefusalReporter(std::function<void(const TRecDrawObject&, int slot)> reporter)
    {
        m_reporter = std::move(reporter);
    }

private:
    void makeSlots(int count);

    int m_capacity = kSlots;
    std::vector<TRecDrawObject> m_slots;
    // Every slot below this index is taken: the search for a free slot starts here, so filling
    // the store is linear, not quadratic, in its size.
    mutable size_t m_firstFree = 0;
    int m_refused = 0;
    std::function<void(const TRecDrawObject&, int)> m_reporter;
};

} // namespace boxcraft
