#pragma once

#include "game/data/api/character_config.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/weapon_config.h"
#include "game/ui/collection/outfit_screen.h"

// Cards of one item for lists of the collection, on the common card. Each is bound with its item, raises its click
// event unless it is the chosen card, and drops its subscribers when it goes back to its pool.

namespace game {

/// A glider skin's name and turning model. A released card holds no model.
class FlyGadgetPreviewDisplay final : public ItemCard {
public:
    FlyGadgetPreviewDisplay& Bind(const SkydiveGadgetConfig& gadget, const SkydiveGadgetConfig& skin, bool owned);
    const SkydiveGadgetConfig* FlyGadgetConfig() const { return m_gadget; }
    const SkydiveGadgetConfig* SkinConfig() const { return m_skin; }

private:
    void OnDisable() override;

    const SkydiveGadgetConfig* m_gadget = nullptr;
    const SkydiveGadgetConfig* m_skin = nullptr;
};

/// A melee skin's name and turning model. The model stays on a released card until its next bind.
class MeleeWeaponPreviewDisplay final : public ItemCard {
public:
    MeleeWeaponPreviewDisplay& Bind(const WeaponConfig& weapon, const WeaponConfig& skin);
    const WeaponConfig* WeaponConfig() const { return m_weapon; }
    const game::WeaponConfig* SkinConfig() const { return m_skin; }

private:
    const game::WeaponConfig* m_weapon = nullptr;
    const game::WeaponConfig* m_skin = nullptr;
};

/// A weapon skin's picture on its rarity colour. A released card is no longer marked.
class SkinWeaponDisplay final : public ItemCard {
public:
    SkinWeaponDisplay& Bind(const WeaponConfig& weapon, const WeaponConfig& skin);
    /// The weapon's id, which the skin belongs to.
    const std::string& WeaponSkinId() const { return m_weaponSkinId; }
    const WeaponConfig* SkinConfig() const { return m_skin; }

private:
    void OnDisable() override;

    std::string m_weaponSkinId;
    const WeaponConfig* m_skin = nullptr;
};

/// A dance's or a sticker's picture at a place of its list; its click tells the place.
class PlacedItemCard : public ItemCard {
public:
    Event<int, PlacedItemCard&> OnPlaceClickEvent;

    PlacedItemCard& Bind(int position, const ItemConfig& item);
    int Position() const { return m_position; }

private:
    void OnDisable() override;
    void OnClicked() override;

    int m_position = 0;
};

class EmotionsPreviewDisplay final : public PlacedItemCard {};
class StickersPreviewDisplay final : public PlacedItemCard {};

/// A character's picture on its rarity colour, marked while it is the player's current character. Its click is raised
/// even when it is marked.
class CharacterPreviewDisplay : public ItemCard {
public:
    CharacterPreviewDisplay& Bind(const CharacterConfig& character, bool isPurchased);
    void OnChangedSelectedCharacter(const std::string& characterId);
    const CharacterConfig* Character() const { return m_character; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClicked() override;
    /// Shows which marks a card that is not purchased wears.
    virtual void ShowNotPurchased(bool notPurchased);
    /// The character whose card is marked.
    virtual std::string MarkedCharacterId() const;

private:
    const CharacterConfig* m_character = nullptr;
};

/// The card kept for boosters, in the shape of a character card: a card that is not owned is marked as for sale once
/// its collection card is unlocked, and as locked before. The character in use is the lent one while the free-character
/// offer runs.
class BoosterPreviewDisplay final : public CharacterPreviewDisplay {
protected:
    void ShowNotPurchased(bool notPurchased) override;
    std::string MarkedCharacterId() const override;
};

} // namespace game
