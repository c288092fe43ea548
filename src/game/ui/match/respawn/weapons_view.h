#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_enums.h"
#include "game/ui/framework/api/item_card.h"

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
} // namespace platform

namespace game {

class GameObjectPool;
struct ItemConfig;
struct WeaponConfig;

/// One owned weapon in the respawn picker: the chosen skin's picture and name, and a frame while it is the pick. Its
/// click event, raised while the card is not the pick, is emptied whenever the card goes back to its pool.
class WeaponPickCard final : public ItemCard {
public:
    void Bind(const WeaponConfig& weapon, const WeaponConfig& skin);
    const WeaponConfig* Weapon() const { return m_weapon; }

private:
    const WeaponConfig* m_weapon = nullptr;
};

/// A column of the picker: the owned weapons of its categories, in shop order.
class WeaponsByCategoryView final : public Component {
public:
    Event<WeaponPickCard&> OnSelectWeaponDisplayEvent;

    void Show();
    std::span<const Ref<WeaponPickCard>> PreviewDisplays() const { return m_previewDisplays; }

    /// The look the player chose for the weapon: its stored skin, else its first skin, else the weapon itself.
    static const WeaponConfig& GetCurrentSkinConfigOfWeapon(const WeaponConfig& weapon);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { Release(); }
    void Release();

    Ref<ScrollView> m_scrollRect;
    Ref<GameObjectPool> m_previewPool;
    std::vector<EWeaponCategory> m_categories;
    std::vector<Ref<WeaponPickCard>> m_previewDisplays;
};

/// The respawn screen's weapon picker. The pick is the weapon the local character gets at its next spawn, and is
/// remembered in the profile for the next match.
class WeaponsView final : public Component {
public:
    static void SetCurrentAdditiveWeapon(const ItemConfig& weapon);
    /// Null when the local character is given no weapon of its own.
    static const ItemConfig* GetCurrentAdditiveWeapon();

    const WeaponPickCard* SelectedCard() const { return m_selectedWeaponDisplay; }
    std::span<const Ref<WeaponPickCard>> Cards() const { return m_weaponPreviews; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnSelectWeaponDisplay(WeaponPickCard& card) { Select(&card, /*clicked=*/true); }
    void Select(WeaponPickCard* card, bool clicked);

    std::vector<Ref<WeaponsByCategoryView>> m_weaponsViews;
    std::vector<Ref<WeaponPickCard>> m_weaponPreviews;
    Ref<WeaponPickCard> m_selectedWeaponDisplay;
};

} // namespace game
