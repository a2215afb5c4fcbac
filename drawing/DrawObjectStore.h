#pragma once

#include "drawing/DrawObject.h"

#include <functional>
#include <vector>

namespace boxcraft {

// The draw objects that the composition of one drawing collects and the store sweep sends:
// slots 1 to 3000. A slot whose nId is 0 or less is free.
class DrawObjectStore
{
public:
    static constexpr int kSlots = 3000;
    // Returned by NextFreeDrawObjectSlot when every slot is taken.
    static constexpr int kNoSlot = kSlots + 1;

    DrawObjectStore();

    // Every slot's nId to 0 and bPlaced to false; the other fields are overwritten when a slot
    // is used again.
    void ClearDrawObjectStore();
    int NextFreeDrawObjectSlot() const;
    // Copies the record into the slot (the next free one when slot <= 0). A record that has no
    // slot to go to (all 3000 taken, or a slot number beyond 3000) is refused: false, and the
    // refusal is reported; nothing is written outside the store.
    bool StoreDrawObject(const TRecDrawObject& record, int slot = 0);

    // Slot 1..3000.
    const TRecDrawObject& slot(int number) const { return m_slots[number - 1]; }
    TRecDrawObject& slot(int number) { return m_slots[number - 1]; }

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
    std::vector<TRecDrawObject> m_slots;
    int m_refused = 0;
    std::function<void(const TRecDrawObject&, int)> m_reporter;
};

} // namespace boxcraft
