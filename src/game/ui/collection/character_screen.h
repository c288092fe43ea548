#pragma once

#include "game/data/api/character_config.h"
#include "game/data/api/weapon_config.h"
#include "game/ui/collection/weapon_skin_screen.h"

namespace game {

class WeaponSpecificationDisplay;

/// Every character of the catalog, owned ones first; the one in use is marked and equipping makes it the player's.
class CharacterScreen final : public OutfitScreen, public ICharacterScreen {
public:
    /// Owned first, then rarity, then `order`; equal keys keep catalog order.
    static std::vector<const ItemConfig*> SortedCharacters(std::span<const CharacterConfig* const> catalog,
                                                           const IdList& owned);

    /// The screen's own authored way back, where the other outfit screens lead back to this one.
    BackScreenData GetBackScreenData() override {
        return ScreenBase::GetBackScreenData(); // NOLINT(bugprone-parent-virtual-call): skips the outfit screens' way
                                                // back
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<const ItemConfig*> CollectItems() const override;
    std::string EquippedId(const ItemConfig* listedItem) const override;
    bool IsOwned(const ItemConfig& item) const override;
    void Equip(const ItemConfig& item) override;
    void ShowAgain() override;
    /// The character stands on the lobby's podium, where there is one.
    void ShowModel(const ItemConfig& item) override;
    bool UsesLobbyPodium() const override;
};

/// The skins of the owned melee weapons; equipping makes a skin its weapon's current one.
class MeleeWeaponScreen final : public WeaponSkinScreen {
public:
    /// Owned melee weapons by rarity, each followed by its skins; an unowned skin of a limited event is left out.
    static std::vector<const ItemConfig*> ListedSkins(std::span<const WeaponConfig* const> catalog,
                                                      const IdList& ownedWeapons, const IdList& ownedSkins);

    void Describe(Fields& fields) override;

protected:
    std::vector<const ItemConfig*> CollectItems() const override;
    void ShowAgain() override;
    /// The chosen skin's own ratings: each skin of a melee weapon has its own.
    void UpdateSpecification() override;
    std::string_view MissingEntryError() const override {
        return "MeleeWeaponScreen::OnSelectWeaponDisplay:: weaponSessionData == null";
    }

private:
    Ref<WeaponSpecificationDisplay> m_specDamageDisplay;
    Ref<WeaponSpecificationDisplay> m_specFireRateDisplay;
    Ref<WeaponSpecificationDisplay> m_specRangeDisplay;
};

} // namespace game
