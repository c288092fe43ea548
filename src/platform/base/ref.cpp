/*
 * Gives each tracked object a slot with a generation number, by which references tell whether it
 * still exists. Ending a life raises the number and puts the slot on a free list. The next object
 * reuses it under the new number, so older references still mismatch.
 */
#include "platform/base/ref.h"

#include <deque>
#include <stdexcept>

namespace platform {

Life::Slot*& Tracked::FreeSlots() {
    static constinit Life::Slot* first = nullptr;
    return first;
}

Tracked::Tracked() {
    // Never destroyed: references in static objects may outlast any destructor.
    static auto& slots = *new std::deque<Life::Slot>();
    Life::Slot* slot = FreeSlots();
    if (slot)
        FreeSlots() = slot->nextFree;
    else
        slot = &slots.emplace_back();
    slot->target = this;
    m_life = Life(*slot);
}

void Tracked::EndLife() {
    // A second call, such as the destructor's after an early end, must not free the slot twice.
    if (!m_life.IsAlive())
        return;
    Life::Slot* slot = m_life.m_slot;
    ++slot->generation;
    slot->nextFree = FreeSlots();
    FreeSlots() = slot;
}

void ThrowNullReference() {
    throw std::logic_error("A reference is null, or its target has been destroyed");
}

void ThrowNotTracked() {
    throw std::logic_error("Only an object that derives publicly from Tracked can be referred to");
}

} // namespace platform
