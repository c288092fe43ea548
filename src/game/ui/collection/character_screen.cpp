/*
 * Supplies two collection screens, the characters and the melee weapon skins, with their lists and
 * their own ways of showing and equipping. `CollectItems` takes the catalog from the config and
 * the owned ids from the profile and passes both to a static function that filters or sorts them,
 * which therefore works without a screen. A character is shown on the lobby's podium if there is
 * one, and otherwise by the base class. The melee screen adds the rating bars of the chosen skin.
 */
#include "game/ui/collection/character_screen.h"

#include <algorithm>

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/backend/api/analytics.h"
#include "game/backend/api/backend_provider.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/weapon_config.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/friends_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/framework/api/lobby_character_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/widgets/control.h"

namespace game {

// ---- CharacterScreen ----

std::vector<const ItemConfig*> CharacterScreen::SortedCharacters(std::span<const CharacterConfig* const> catalog,
                                                                 const IdList& owned) {
    return OwnedFirst(catalog, owned, [](const CharacterConfig& a, const CharacterConfig& b) {
        // `order` counts only between equal rarities: rarity 1 with order 9 comes before rarity 2
        // with order 1. An owned character still precedes an unowned one of lower rarity.
        if (a.rarity != b.rarity)
            return a.rarity < b.rarity;
        return a.order < b.order;
    });
}

bool CharacterScreen::UsesLobbyPodium() const {
    // The same test as in `ShowModel`; the two have to agree on where the model stands.
    return UI().CharacterLobbyPreview != nullptr;
}

void CharacterScreen::OnEnable() {
    OutfitScreen::OnEnable();
    if (ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get()) {
        // Null will do as the argument, because one character is in use for the whole screen and
        // `EquippedId` here does not look at the listed item.
        podium->StartAsyncLoadingCharacterModel(EquippedId(nullptr));
        podium->GoToPresentationAnimation();
    }
}

void CharacterScreen::OnDisable() {
    OutfitScreen::OnDisable();
    ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get();
    if (!podium)
        return;
    podium->GoToIdleAnimation();
    // A character looked at but not equipped stays behind: the other screens show the one in use.
    podium->StartAsyncLoadingCharacterModel(EquippedId(nullptr));
}

void CharacterScreen::ShowModel(const ItemConfig& item) {
    ILobbyCharacterPreview* podium = UI().CharacterLobbyPreview.Get();
    if (!podium) {
        // Without a podium the base class shows the model itself.
        OutfitScreen::ShowModel(item);
        return;
    }
    podium->StartAsyncLoadingCharacterModel(item.entityId);
}

std::vector<const ItemConfig*> CharacterScreen::CollectItems() const {
    return SortedCharacters(Game::Config().entityLibary->characters,
                            Profile().AvailableCharacters.Value().charactersIds);
}

std::string CharacterScreen::EquippedId(const ItemConfig*) const {
    // A character lent by the random offer is the one in use while its time runs.
    const ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    if (gacha.HasActiveTimer())
        return gacha.CurrentCharacterId();
    // Reached only when no loan is running. With "a" chosen and "b" on loan the answer is "b", and
    // "a" again once the timer ends.
    return Profile().CurrentCharacterId.Value();
}

bool CharacterScreen::IsOwned(const ItemConfig& item) const {
    // Goes by the profile's list alone, so a loan by itself does not make a character owned.
    return ExtensionArray::Contains(Profile().AvailableCharacters.Value().charactersIds, item.entityId);
}

void CharacterScreen::Equip(const ItemConfig& item) {
    // The choice is stored first; the analytics event and the party update only pass it on.
    Profile().CurrentCharacterId.SetValue(item.entityId, /*withLocalNotificationChangedEvent=*/true,
                                          /*sendToDatabase=*/true);
    Game::CoreHandle().BackendProvider().Analytics().SendEventCharacterSelected(item.entityId);
    IFriendsSystem& friends = Game::CoreHandle().FriendsSystem();
    // The party hears of the change only while it can take it. The result is dropped on purpose:
    // the character stays equipped whatever comes of the update.
    if (friends.IsPartyActiveAndReady())
        (void)friends.UpdatePartyCharacter(item.entityId);
}

void CharacterScreen::ShowAgain() {
    UI().Show<CharacterScreen>(/*instantly=*/true);
}

// ---- MeleeWeaponScreen ----

std::vector<const ItemConfig*> MeleeWeaponScreen::ListedSkins(std::span<const WeaponConfig* const> catalog,
                                                              const IdList& ownedWeapons, const IdList& ownedSkins) {
    // The two id lists do different work: the owned weapons decide whose skins are listed, the
    // owned skins decide which limited ones may stay.
    return SkinsOfOwnedItems(
        catalog, [](const WeaponConfig& weapon) { return weapon.weaponCategory == EWeaponCategory::Melee; },
        ownedWeapons, ownedSkins, /*hideUnownedLimited=*/true);
}

std::vector<const ItemConfig*> MeleeWeaponScreen::CollectItems() const {
    return ListedSkins(Game::Config().entityLibary->weapons, Profile().AvailableWeapons.Value().weaponsIds,
                       Profile().AvailableWeaponsSkins.Value().skinsIds);
}

void MeleeWeaponScreen::ShowAgain() {
    UI().Show<MeleeWeaponScreen>(/*instantly=*/true);
}

void MeleeWeaponScreen::Describe(Fields& fields) {
    WeaponSkinScreen::Describe(fields);
    fields.Optional("specDamageDisplay", m_specDamageDisplay);
    fields.Optional("specFireRateDisplay", m_specFireRateDisplay);
    fields.Optional("specRangeDisplay", m_specRangeDisplay);
}

void MeleeWeaponScreen::UpdateSpecification() {
    const ItemConfig* item = SelectedItem();
    // There may be no selection, as with an empty list, or one that is not a weapon; the bars then
    // keep what they showed last.
    const WeaponConfig* skin = item ? item->As<WeaponConfig>() : nullptr;
    if (!skin)
        return;
    // The pairs point at the members instead of copying the references. Any of the bars may be
    // null, being optional fields, hence the check in the loop.
    const std::pair<const Ref<WeaponSpecificationDisplay>*, int> bars[] = {
        {&m_specDamageDisplay, skin->specDamage},
        {&m_specFireRateDisplay, skin->specFireRate},
        {&m_specRangeDisplay, skin->specRange},
    };
    // The scale is borrowed from the firearm screen, so bars of equal length mean equal ratings on
    // both: a rating of 4 out of 8 fills half.
    for (const auto& [bar, value] : bars)
        if (*bar)
            (*bar)->UpdateUI(static_cast<float>(value), FirearmWeaponScreen::k_fullScale);
}

} // namespace game
