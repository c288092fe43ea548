#pragma once

#include "game/data/api/weapon_config.h"
#include "game/ui/collection/weapon_skin_screen.h"

namespace game {

/// A card of a firearm in its current skin: the skin's name and turning model. It is named after the firearm, and its
/// click event carries it as an `ItemCard`. A released card holds no model.
class WeaponPreviewDisplay final : public ItemCard {
public:
    WeaponPreviewDisplay& Bind(const WeaponConfig& weapon, const WeaponConfig& skin);
    const WeaponConfig* Weapon() const { return m_weapon; }

private:
    void OnDisable() override;

    const WeaponConfig* m_weapon = nullptr;
};

/// One rating of a weapon: its value as a number and as the share of a full bar.
class WeaponSpecificationDisplay final : public Component {
public:
    void UpdateUI(float value, float fullScale);

    void Describe(Fields& fields) override;

private:
    Ref<Label> m_txtValue;
    Ref<Image> m_imgFill;
};

/// The owned firearms in a row, and for the chosen one all of its skins as pictures below. The details, the price and
/// equipping are those of the chosen skin; the ratings are the firearm's own.
class FirearmWeaponScreen final : public WeaponSkinScreen {
public:
    /// Every rating is out of this.
    static constexpr float k_fullScale = 8;

    /// Owned weapons other than melee ones, by `order`; ties keep catalog order.
    static std::vector<const WeaponConfig*> OwnedFirearms(std::span<const WeaponConfig* const> catalog,
                                                          const IdList& owned);
    /// The skins of a firearm by rarity, ties in their own order; none is left out.
    static std::vector<const ItemConfig*> SkinsByRarity(const WeaponConfig& weapon);
    /// The skin the player chose for the firearm, else the firearm itself.
    static const WeaponConfig& GetCurrentSkinConfigOfWeapon(const WeaponConfig& weapon);

    void OnSelectWeaponDisplay(WeaponPreviewDisplay& card);
    const WeaponConfig* SelectedWeapon() const { return m_selectedWeapon; }
    std::span<const Ref<WeaponPreviewDisplay>> WeaponCards() const { return m_weaponPreviewDisplays; }

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<const ItemConfig*> CollectItems() const override;
    void OnSkinEquipped(const WeaponConfig& weapon) override;
    void OnPurchased(const ItemConfig& item) override;
    void ShowAgain() override;
    std::string_view MissingEntryError() const override {
        return "FirearmWeaponScreen::OnWeaponSkinDisplaySelected:: weaponSessionData == null";
    }

    /// The firearm's own ratings, whichever of its skins is chosen.
    void UpdateSpecification() override;

private:
    void RebindWeaponCard(const WeaponConfig& weapon);
    void ClearWeaponCards();

    Ref<GameObjectPool> m_firearmWeaponPreviewPool;
    Ref<ScrollView> m_weaponsScrollRect;
    Ref<WeaponSpecificationDisplay> m_specDamageDisplay;
    Ref<WeaponSpecificationDisplay> m_specFireRateDisplay;
    Ref<WeaponSpecificationDisplay> m_specRangeDisplay;
    Ref<WeaponSpecificationDisplay> m_specAccurancyDisplay;
    Ref<WeaponSpecificationDisplay> m_specClipSizeDisplay;

    std::vector<Ref<WeaponPreviewDisplay>> m_weaponPreviewDisplays;
    Ref<WeaponPreviewDisplay> m_selectedWeaponDisplay;
    const WeaponConfig* m_selectedWeapon = nullptr;
};

} // namespace game
