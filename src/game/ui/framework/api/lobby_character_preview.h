#pragma once

#include <string>

#include "game/data/api/item_enums.h"

namespace game {

class DragRotation;
struct CharacterConfig;
struct EmotionConfig;

/// The lobby's character podium as the menus see it: which character stands there, and what it does.
class ILobbyCharacterPreview {
public:
    virtual ~ILobbyCharacterPreview() = default;

    virtual game::DragRotation& DragRotation() = 0;
    /// Null before the first model has loaded.
    virtual const CharacterConfig* CurrentCharacter() const = 0;
    /// Asking for the character that stands there already changes nothing.
    virtual void StartAsyncLoadingCharacterModel(const std::string& characterId) = 0;
    virtual void GoToIdleAnimation() = 0;
    virtual void GoToPresentationAnimation() = 0;
    virtual void PlayEmotion(const EmotionConfig& emotion, CharacterGender gender) = 0;
};

} // namespace game
