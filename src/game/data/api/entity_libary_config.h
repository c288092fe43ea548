#pragma once

#include "game/data/api/character_config.h"
#include "game/data/api/weapon_config.h"

namespace game {

struct CharacterData;

/// The catalog of items and characters, `Game::Config().entityLibary`. It indexes itself when it is loaded.
struct EntityLibaryConfig final : DataAsset {
    /// Every item, skins included.
    std::vector<const ItemConfig*> allItemsConfigs;
    std::vector<const CharacterConfig*> characters;
    /// Without their skins. The order is protocol.
    std::vector<const WeaponConfig*> weapons;
    std::vector<const SkydiveGadgetConfig*> skydiveGadgets;
    std::vector<const KitConfig*> kits;
    std::vector<const EmotionConfig*> emotions;
    std::vector<const StickerConfig*> stickers;
    const DefaultEmotionConfig* defaultEmotionConfig = nullptr;
    const DefaultStickerConfig* defaultStickerConfig = nullptr;

    /// The items, then the characters.
    const std::vector<const ItemConfig*>& AllEntities() const { return m_entities; }

    // Null for an unknown id. The lookup of one kind knows only that kind's list.
    const ItemConfig* TryGetItemConfigById(std::string_view id, bool allowSearchCharacters = true) const;
    const CharacterConfig* TryGetCharacterConfigById(std::string_view id) const;
    const WeaponConfig* TryGetWeaponConfigById(std::string_view id) const;
    const SkydiveGadgetConfig* TryGetSkydiveGadgetConfigById(std::string_view id) const;
    const KitConfig* TryGetKitConfigById(std::string_view id) const;
    const EmotionConfig* TryGetEmotionConfigById(std::string_view id) const;
    const StickerConfig* TryGetStickerConfigById(std::string_view id) const;

    /// The first reward, from the place `randomSeed` on, whose card is unlocked and which the player does not own.
    /// `excludeIds` may be null.
    const ItemConfig* TryGetNotOpenedRandomUnlockedItemByRarity(ERarityType rarity,
                                                                std::vector<std::string>* excludeIds, int randomSeed,
                                                                bool writeToExclude) const;
    /// Likewise among what comes from cards and the player owns. The pick is always added to `excludeIds`.
    const ItemConfig* TryGetOpenedRandomUnlockedItemByRarity(ERarityType rarity, std::vector<std::string>* excludeIds,
                                                             int randomSeed) const;
    const WeaponConfig* TryGetRandomWeapon(EWeaponCategory excludeWeaponCategory) const;

    /// The look in which a character carries a weapon, given as any of its skins.
    const WeaponConfig& GetCurrentWeaponSkinItemByOwner(const CharacterData& owner, const WeaponConfig& weapon) const;

    void Describe(Fields& fields) override;
    void OnLoaded() override;
    void Validate() const override;

private:
    std::vector<const ItemConfig*> m_entities;
    TextMap<const ItemConfig*> m_itemsById;
};

using IEntityLibaryConfig = const EntityLibaryConfig;

} // namespace game
