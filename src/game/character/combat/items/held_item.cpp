/*
 * Runs the equip cycle of a held model and passes animation events on to the subclass while its
 * holder can heed them. Without a holder, equipping does nothing.
 */
#include "game/character/combat/items/held_item.h"

#include "game/character/combat/holder.h"

namespace game {

game::ItemCounter* HeldItem::ItemCounter() const {
    return m_holder ? m_holder->ItemsStorage().TryGetCounterOfItem(&Config()) : nullptr;
}

void HeldItem::Bind(ICharacterHandler& character) {
    m_holder = &character;
}

void HeldItem::OnAnimEvent(AnimationEvents event) {
    if (HeedsAnimationEvents(m_holder))
        HandleAnimEvent(event);
}

void HeldItem::OnClipEvent(const ClipEvent& event) {
    OnAnimEvent(static_cast<AnimationEvents>(event.intValue));
}

void HeldItem::OnEquip() {
    if (!m_holder)
        return;
    Object().SetActive(true);
    m_isEquiped = true;
    OnTakenInHand();
}

void HeldItem::OnUnEquip() {
    if (!m_holder)
        return;
    // The subclass puts away while the object is still active and marked as equipped.
    OnPutAway();
    m_isEquiped = false;
    Object().SetActive(false);
}

} // namespace game
