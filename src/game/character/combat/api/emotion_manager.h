#pragma once

#include "game/core/values/observable_value.h"

namespace game {

class ICharacterHandler;
struct ItemConfig;

/// Plays dances. The client that drives the character decides, and tells the others.
class IEmotionManager {
public:
    ObservableValue<bool> IsEmotionActive;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// Once the character has started: the local user's dances come from the HUD's wheel.
    virtual void OnPostStartInit() = 0;
    /// In the late step, after the weapon manager's and before the animator's.
    virtual void OnUpdate() = 0;
    /// The dance starts in the next late step, if the character stands on the ground.
    virtual void ShowEmotion(const ItemConfig* itemConfig) = 0;

protected:
    ~IEmotionManager() = default;
};

} // namespace game
