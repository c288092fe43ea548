/*
 * Runs the firearm screen, where a row of owned firearms decides which skins are listed below it.
 * `m_selectedWeapon` links the two rows: `OnEnable` and `OnSelectWeaponDisplay` set it,
 * `CollectItems` turns it into the skin list and `UpdateSpecification` into the rating bars. It
 * must therefore be set before the skin cards are built. The firearm cards come from a pool and go
 * back to it when the screen closes, and they are bound again when a skin is equipped or bought.
 */
#include "game/ui/collection/firearm_screen.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/extensions/extension_array.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/entity_libary_config.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {

// ---- WeaponPreviewDisplay ----

WeaponPreviewDisplay& WeaponPreviewDisplay::Bind(const WeaponConfig& weapon, const WeaponConfig& skin) {
    // Only a pointer to the config entry is kept, so the config must outlive the binding.
    m_weapon = &weapon;
    // The row holds nothing but owned firearms, so the card is bound as owned without asking the
    // profile.
    ItemCard::Bind(skin, /*owned=*/true);
    Object().SetName(weapon.entityId);
    return *this;
}

void WeaponPreviewDisplay::OnDisable() {
    ItemCard::OnDisable();
    ClearModel();
}

// ---- WeaponSpecificationDisplay ----

void WeaponSpecificationDisplay::Describe(Fields& fields) {
    fields.Required("txtValue", m_txtValue);
    fields.Optional("imgFill", m_imgFill);
}

void WeaponSpecificationDisplay::UpdateUI(float value, float fullScale) {
    // The text shows the value as given while the bar is clamped: out of 8, a value of 6 fills
    // 0.75, and 10 reads as 10 on a full bar. A scale of zero or less gives an empty bar instead
    // of a division by zero.
    m_txtValue->SetPlainText(fmt::format("{}", value));
    if (m_imgFill)
        m_imgFill->SetFillAmount(fullScale > 0 ? std::clamp(value / fullScale, 0.0f, 1.0f) : 0.0f);
}

// ---- FirearmWeaponScreen ----

std::vector<const WeaponConfig*> FirearmWeaponScreen::OwnedFirearms(std::span<const WeaponConfig* const> catalog,
                                                                    const IdList& owned) {
    std::vector<const WeaponConfig*> weapons;
    // The catalog lists skins beside the weapons they belong to, so skins are filtered out here
    // along with null entries and melee weapons.
    for (const WeaponConfig* weapon : catalog)
        if (weapon && !weapon->IsSkin() && weapon->weaponCategory != EWeaponCategory::Melee &&
            ExtensionArray::Contains(owned, weapon->entityId))
            weapons.push_back(weapon);
    std::ranges::stable_sort(weapons, std::less{}, &WeaponConfig::order);
    return weapons;
}

std::vector<const ItemConfig*> FirearmWeaponScreen::SkinsByRarity(const WeaponConfig& weapon) {
    // The sort works on a local vector, so the weapon's own order of skins is left alone.
    std::vector<const WeaponConfig*> skins = weapon.Skins();
    std::ranges::stable_sort(skins, std::less{}, &WeaponConfig::rarity);
    return {skins.begin(), skins.end()};
}

const WeaponConfig& FirearmWeaponScreen::GetCurrentSkinConfigOfWeapon(const WeaponConfig& weapon) {
    // Falls back to the plain firearm when the profile has no entry for it or when the stored id
    // matches none of its skins. The reference returned is to a config entry, not to the list
    // walked here, so it stays valid after the call.
    if (const WeaponData* entry = EntryOf(Profile().WeaponsData.Value(), weapon))
        for (const WeaponConfig* skin : weapon.Skins())
            if (skin->entityId == entry->currentSkinId)
                return *skin;
    return weapon;
}

void FirearmWeaponScreen::Describe(Fields& fields) {
    OutfitScreen::Describe(fields);
    fields.Required("firearmWeaponPreviewPool", m_firearmWeaponPreviewPool);
    fields.Optional("weaponsScrollRect", m_weaponsScrollRect);
    fields.Optional("specDamageDisplay", m_specDamageDisplay);
    fields.Optional("specFireRateDisplay", m_specFireRateDisplay);
    fields.Optional("specRangeDisplay", m_specRangeDisplay);
    fields.Optional("specAccurancyDisplay", m_specAccurancyDisplay);
    fields.Optional("specClipSizeDisplay", m_specClipSizeDisplay);
}

void FirearmWeaponScreen::OnEnable() {
    // The firearm row comes first: the skin row below is that of its first card.
    ClearWeaponCards();
    for (const WeaponConfig* weapon :
         OwnedFirearms(Game::Config().entityLibary->weapons, Profile().AvailableWeapons.Value().weaponsIds)) {
        WeaponPreviewDisplay* card = m_firearmWeaponPreviewPool->Get<WeaponPreviewDisplay>();
        // If the pool has no card to give, the row ends here with the cards placed so far.
        if (!card)
            break;
        card->Bind(*weapon, GetCurrentSkinConfigOfWeapon(*weapon)).MarkAsSelected(false);
        card->OnClickEvent.Add(this, [this](ItemCard& clicked) {
            // The event passes the card as its base class, so the cast brings back the type that
            // knows its firearm.
            if (auto* weaponCard = dynamic_cast<WeaponPreviewDisplay*>(&clicked))
                OnSelectWeaponDisplay(*weaponCard);
        });
        m_weaponPreviewDisplays.emplace_back(card);
    }
    if (!m_weaponPreviewDisplays.empty()) {
        m_selectedWeaponDisplay = m_weaponPreviewDisplays.front();
        m_selectedWeapon = m_selectedWeaponDisplay->Weapon();
        m_selectedWeaponDisplay->MarkAsSelected(true);
    }
    // The first card is the chosen one, so a row left scrolled from the last visit goes back to
    // its start.
    if (m_weaponsScrollRect)
        m_weaponsScrollRect->SetHorizontalPosition(0);
    // Comes after the choice above because `CollectItems` reads `m_selectedWeapon`. With no
    // firearm owned that is null and the skin list is empty.
    OutfitScreen::OnEnable();
    UpdateSpecification();
}

void FirearmWeaponScreen::OnDisable() {
    // The base class shuts down first, while the chosen firearm is still set.
    OutfitScreen::OnDisable();
    ClearWeaponCards();
}

void FirearmWeaponScreen::ClearWeaponCards() {
    // The marks are taken off before the cards return to the pool, so a reused card does not come
    // back looking selected. With no cards in the row the loop does nothing, which lets `OnEnable`
    // call this on the first opening too.
    for (const Ref<WeaponPreviewDisplay>& card : m_weaponPreviewDisplays)
        if (card)
            card->MarkAsSelected(false);
    m_weaponPreviewDisplays.clear();
    m_selectedWeaponDisplay = nullptr;
    m_selectedWeapon = nullptr;
    m_firearmWeaponPreviewPool->ReleaseAll();
}

void FirearmWeaponScreen::OnSelectWeaponDisplay(WeaponPreviewDisplay& card) {
    // A click on the firearm already chosen changes nothing, so the skin selected below it is not
    // lost to a rebuild.
    if (m_selectedWeaponDisplay.Get() == &card || !card.Weapon())
        return;
    m_selectedWeaponDisplay = &card;
    m_selectedWeapon = card.Weapon();
    for (const Ref<WeaponPreviewDisplay>& other : m_weaponPreviewDisplays)
        if (other)
            other->MarkAsSelected(other.Get() == &card);
    // The new firearm must be set by now, since the rebuilt cards are those of its skins.
    RebuildCards();
    UpdateSpecification();
}

void FirearmWeaponScreen::UpdateSpecification() {
    const WeaponConfig* weapon = m_selectedWeapon;
    // With no firearm chosen the bars keep their last values.
    if (!weapon)
        return;
    // The ratings are the firearm's own, whichever of its skins is chosen.
    const std::pair<const Ref<WeaponSpecificationDisplay>*, int> bars[] = {
        {&m_specDamageDisplay, weapon->specDamage},     {&m_specFireRateDisplay, weapon->specFireRate},
        {&m_specRangeDisplay, weapon->specRange},       {&m_specAccurancyDisplay, weapon->specAccurancy},
        {&m_specClipSizeDisplay, weapon->specClipSize},
    };
    // The bars are optional and may be null. A rating of 2 fills a quarter of the bar.
    for (const auto& [bar, value] : bars)
        if (*bar)
            (*bar)->UpdateUI(static_cast<float>(value), k_fullScale);
}

std::vector<const ItemConfig*> FirearmWeaponScreen::CollectItems() const {
    return m_selectedWeapon ? SkinsByRarity(*m_selectedWeapon) : std::vector<const ItemConfig*>{};
}

void FirearmWeaponScreen::OnSkinEquipped(const WeaponConfig& weapon) {
    // The card reads the current skin back from the profile, so the new choice must be stored
    // there before this call.
    RebindWeaponCard(weapon);
}

void FirearmWeaponScreen::OnPurchased(const ItemConfig& item) {
    // The purchase is a skin, while the row is keyed by firearm, hence the step to `Origin`. An
    // item that is not a weapon has no card to refresh.
    if (const WeaponConfig* skin = item.As<WeaponConfig>())
        RebindWeaponCard(skin->Origin());
}

// Cards are matched by address, so `weapon` must be the very config entry the row was built from;
// an equal copy would match none.
void FirearmWeaponScreen::RebindWeaponCard(const WeaponConfig& weapon) {
    // The firearm's card always wears its current skin.
    for (const Ref<WeaponPreviewDisplay>& card : m_weaponPreviewDisplays)
        if (card && card->Weapon() == &weapon)
            card->Bind(weapon, GetCurrentSkinConfigOfWeapon(weapon));
}

void FirearmWeaponScreen::ShowAgain() {
    UI().Show<FirearmWeaponScreen>(/*instantly=*/true);
}

} // namespace game
