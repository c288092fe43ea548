/*
 * Fills the respawn weapon picker with cards for owned weapons and carries the pick between the
 * highlighted card, the local character's start items and the profile. Enabling the picker has
 * each column rebuild its cards from its pool; the picker then gathers them in one list and
 * settles the first pick from it. A click travels from the card through its column's event to
 * Select, which moves the highlight and stores the choice.
 */
#include "game/ui/match/respawn/weapons_view.h"

#include <algorithm>

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {

void WeaponPickCard::Bind(const WeaponConfig& weapon, const WeaponConfig& skin) {
    // Kept by address, so the config must outlive the card's use. This is the weapon itself even
    // when a skin is pictured, since picks are compared by weapon.
    m_weapon = &weapon;
    // A skin without a picture shows the weapon's.
    ItemCard::Bind(skin.icon ? skin : weapon, /*owned=*/true);
    // Named for its weapon, so that a script or an inspector finds the card of a given weapon.
    Object().SetName(weapon.entityId);
    // Cards are reused, and the one picked last time could otherwise come back still marked.
    MarkAsSelected(false);
}

void WeaponsByCategoryView::Describe(Fields& fields) {
    fields.Optional("scrollRect", m_scrollRect);
    fields.Required("previewPool", m_previewPool);
    fields.Required("categories", m_categories);
}

// Returns a reference to a skin or to the argument itself, so a temporary must not be passed in.
const WeaponConfig& WeaponsByCategoryView::GetCurrentSkinConfigOfWeapon(const WeaponConfig& weapon) {
    const std::vector<WeaponData>& chosen = Profile().WeaponsData.Value().weapons;
    const auto entry = std::ranges::find(chosen, weapon.entityId, &WeaponData::weaponId);
    if (entry != chosen.end()) {
        // A stored skin id that is not among the weapon's skins is passed over and falls through
        // to the default below.
        const auto skin = std::ranges::find(weapon.Skins(), entry->currentSkinId, &WeaponConfig::entityId);
        if (skin != weapon.Skins().end())
            return **skin;
    }
    // An owned weapon that has no stored look yet shows its first one.
    return weapon.Skins().empty() ? weapon : *weapon.Skins().front();
}

// Show calls this before filling, so a repeated Show replaces the cards instead of adding to them.
void WeaponsByCategoryView::Release() {
    m_previewPool->ReleaseAll();
    m_previewDisplays.clear();
}

void WeaponsByCategoryView::Show() {
    Release();
    const IdList& owned = Profile().AvailableWeapons.Value().weaponsIds;
    std::vector<const WeaponConfig*> weapons;
    for (const WeaponConfig* weapon : Game::Config().entityLibary->weapons)
        if (std::ranges::find(m_categories, weapon->weaponCategory) != m_categories.end() &&
            std::ranges::find(owned, weapon->entityId) != owned.end())
            weapons.push_back(weapon);
    // Stable, so weapons with equal order keep their sequence from the library.
    std::ranges::stable_sort(weapons, {}, &WeaponConfig::order);

    for (const WeaponConfig* weapon : weapons) {
        WeaponPickCard* card = m_previewPool->Get<WeaponPickCard>();
        if (!card)
            continue;
        card->Bind(*weapon, GetCurrentSkinConfigOfWeapon(*weapon));
        // The downcast holds because the handler is only added to cards obtained as
        // WeaponPickCard.
        card->OnClickEvent.Add(
            this, [this](ItemCard& clicked) { OnSelectWeaponDisplayEvent(static_cast<WeaponPickCard&>(clicked)); });
        m_previewDisplays.push_back(card);
    }
    // Sets the scroll position afresh, so that reopening does not keep the former offset.
    if (m_scrollRect)
        m_scrollRect->SetVerticalPosition(1);
}

void WeaponsView::Describe(Fields& fields) {
    fields.Required("weaponsViews", m_weaponsViews);
}

void WeaponsView::SetCurrentAdditiveWeapon(const ItemConfig& weapon) {
    CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    ItemAmounts& items = local->additiveStartItems;
    // Every weapon entry goes before the new one is added. Start items of weapon A and two
    // non-weapons become those two and weapon B, so one weapon at most is ever left by this
    // method.
    std::erase_if(items, [](const auto& entry) { return entry.first->entityCategory == EEntityCategory::Weapon; });
    items.emplace_back(&weapon, 1);
}

const ItemConfig* WeaponsView::GetCurrentAdditiveWeapon() {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return nullptr;
    const auto weapon = std::ranges::find(local->additiveStartItems, EEntityCategory::Weapon,
                                          [](const auto& entry) { return entry.first->entityCategory; });
    return weapon != local->additiveStartItems.end() ? weapon->first : nullptr;
}

void WeaponsView::OnEnable() {
    m_selectedWeaponDisplay = nullptr;
    m_weaponPreviews.clear();
    for (const Ref<WeaponsByCategoryView>& column : m_weaponsViews) {
        // Show must come before the copy below, because it rebuilds the list that PreviewDisplays
        // exposes.
        column->Show();
        column->OnSelectWeaponDisplayEvent.Add(this, &WeaponsView::OnSelectWeaponDisplay);
        m_weaponPreviews.insert(m_weaponPreviews.end(), column->PreviewDisplays().begin(),
                                column->PreviewDisplays().end());
    }

    const std::string& lastPick = Profile().LastSelectedWeapon.Value();
    auto initial = std::ranges::find_if(
        m_weaponPreviews, [&](const Ref<WeaponPickCard>& card) { return card->Weapon()->entityId == lastPick; });
    // The remembered weapon counts only if it has a card here, and is then given to the character.
    // Otherwise the character's present weapon is merely looked up for highlighting.
    if (initial != m_weaponPreviews.end()) {
        SetCurrentAdditiveWeapon(*(*initial)->Weapon());
    } else {
        const ItemConfig* current = GetCurrentAdditiveWeapon();
        initial = std::ranges::find_if(
            m_weaponPreviews, [&](const Ref<WeaponPickCard>& card) { return current && card->Weapon() == current; });
    }
    Select(initial != m_weaponPreviews.end() ? initial->Get() : nullptr, /*clicked=*/false);
}

void WeaponsView::OnDisable() {
    m_selectedWeaponDisplay = nullptr;
    m_weaponPreviews.clear();
    // OnEnable subscribes each time, so without this a click would be handled once more after
    // every reopening.
    for (const Ref<WeaponsByCategoryView>& column : m_weaponsViews)
        column->OnSelectWeaponDisplayEvent.RemoveAll(this);
}

void WeaponsView::Select(WeaponPickCard* card, bool clicked) {
    // With no card, or the card already picked, the pick and the profile stay as they are.
    if (!card || card == m_selectedWeaponDisplay.Get())
        return;
    for (const Ref<WeaponPickCard>& each : m_weaponPreviews)
        each->MarkAsSelected(each.Get() == card);
    // OnEnable has already settled the start item, so only a click writes it.
    if (clicked)
        SetCurrentAdditiveWeapon(*card->Weapon());
    m_selectedWeaponDisplay = card;
    Profile().LastSelectedWeapon.SetValue(card->Weapon()->entityId);
}

} // namespace game
