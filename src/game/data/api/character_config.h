#pragma once

#include "game/data/api/item_config.h"

namespace game {

struct CharacterSettingsConfig;

/// A playable character. Its `itemName`, `itemDescriptionKey` and `icon` are authored as "characterName",
/// "characterDescriptionKey" and "avatar".
struct CharacterConfig final : ItemConfig {
    CharacterGender gender = CharacterGender::None;
    Vector3 previewModelPosition{0, 0, 0};
    Vector3 previewModelRotation{0, 0, 0};
    Vector3 previewModelInLobbyPosition{0, 0, 0};
    Vector3 previewModelInLobbyRotation{0, 0, 0};
    Vector3 previewModelInLobbyScale{1, 1, 1};
    const CharacterSettingsConfig* settings = nullptr;
    /// The template that a match instantiates over the network.
    std::string gameplayPrefabName;

    CharacterConfig() { entityCategory = EEntityCategory::Character; }

    const ItemPickupSettings* TryGetPickabilitySettings() const override { return nullptr; }

    void Describe(Fields& fields) override;
};

using ICharacterConfig = const CharacterConfig;

} // namespace game
