/*
 * Binds pooled cards to their configs and keeps their marks and click events right. Each `Bind`
 * stores typed pointers, passes the shown item to `ItemCard::Bind` and returns the card for
 * chaining; the configs are not owned and must outlive the binding. Character cards also follow
 * the profile's current character while enabled, and the booster card changes only the two hooks
 * this uses.
 */
#include "game/ui/collection/item_cards.h"

#include "game/app/api/game.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/character_gacha.h"
#include "game/profile/api/user_profile.h"

namespace game {

// ---- FlyGadgetPreviewDisplay ----

FlyGadgetPreviewDisplay& FlyGadgetPreviewDisplay::Bind(const SkydiveGadgetConfig& gadget,
                                                       const SkydiveGadgetConfig& skin, bool owned) {
    m_gadget = &gadget;
    m_skin = &skin;
    ItemCard::Bind(skin, owned);
    return *this;
}

void FlyGadgetPreviewDisplay::OnDisable() {
    ItemCard::OnDisable();
    ClearModel();
}

// ---- MeleeWeaponPreviewDisplay ----

MeleeWeaponPreviewDisplay& MeleeWeaponPreviewDisplay::Bind(const game::WeaponConfig& weapon,
                                                           const game::WeaponConfig& skin) {
    m_weapon = &weapon;
    m_skin = &skin;
    ItemCard::Bind(skin, /*owned=*/true);
    return *this;
}

// ---- SkinWeaponDisplay ----

SkinWeaponDisplay& SkinWeaponDisplay::Bind(const WeaponConfig& weapon, const WeaponConfig& skin) {
    m_weaponSkinId = weapon.entityId;
    m_skin = &skin;
    ItemCard::Bind(skin, /*owned=*/true);
    return *this;
}

void SkinWeaponDisplay::OnDisable() {
    ItemCard::OnDisable();
    MarkAsSelected(false);
}

// ---- PlacedItemCard ----

PlacedItemCard& PlacedItemCard::Bind(int position, const ItemConfig& item) {
    m_position = position;
    ItemCard::Bind(item, /*owned=*/true);
    return *this;
}

void PlacedItemCard::OnDisable() {
    ItemCard::OnDisable();
    // This event belongs to the subclass, so it is cleared here; otherwise a reused card would
    // call its old subscribers beside the new ones.
    OnPlaceClickEvent.Clear();
}

void PlacedItemCard::OnClicked() {
    if (!IsSelected())
        OnPlaceClickEvent(m_position, *this);
}

// ---- CharacterPreviewDisplay ----

void CharacterPreviewDisplay::OnEnable() {
    ItemCard::OnEnable();
    WhileEnabled(Profile().CurrentCharacterId.OnChangedEvent, &CharacterPreviewDisplay::OnChangedSelectedCharacter);
}

void CharacterPreviewDisplay::OnDisable() {
    ItemCard::OnDisable();
}

void CharacterPreviewDisplay::OnClicked() {
    OnClickEvent(*this);
}

CharacterPreviewDisplay& CharacterPreviewDisplay::Bind(const CharacterConfig& character, bool isPurchased) {
    // Set before the calls below, since marking and the booster's `ShowNotPurchased` both read it.
    m_character = &character;
    ItemCard::Bind(character, isPurchased);
    ShowNotPurchased(!isPurchased);
    if (isPurchased)
        OnChangedSelectedCharacter(MarkedCharacterId());
    else
        MarkAsSelected(false);
    return *this;
}

void CharacterPreviewDisplay::OnChangedSelectedCharacter(const std::string& characterId) {
    // The subscription starts on enable, so a change can arrive before the first bind; a card
    // without a character is then left unmarked.
    MarkAsSelected(m_character && m_character->entityId == characterId);
}

void CharacterPreviewDisplay::ShowNotPurchased(bool notPurchased) {
    ShowLock(notPurchased);
}

std::string CharacterPreviewDisplay::MarkedCharacterId() const {
    return Profile().CurrentCharacterId.Value();
}

// ---- BoosterPreviewDisplay ----

void BoosterPreviewDisplay::ShowNotPurchased(bool notPurchased) {
    // Not purchased and unlocked shows the sale mark alone, not purchased and still closed the
    // lock alone, purchased neither.
    const bool unlocked = Character() && Game::CoreHandle().CardsSystem().CardIsUnlocked(Character()->entityId);
    if (m_canBuyState)
        m_canBuyState->SetActive(notPurchased && unlocked);
    ShowLock(notPurchased && !unlocked);
}

std::string BoosterPreviewDisplay::MarkedCharacterId() const {
    const GameCoreHandle& hub = Game::CoreHandle();
    // `Has` is asked first, so the offer is queried only where it is present; without a running
    // timer the profile's character counts.
    if (hub.Has<ICharacterGacha>() && hub.CharacterGacha().HasActiveTimer())
        return hub.CharacterGacha().CurrentCharacterId();
    return Profile().CurrentCharacterId.Value();
}

} // namespace game
