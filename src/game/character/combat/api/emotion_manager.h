#pragma once

#include <array>
#include <string_view>

#include "game/core/values/observable_value.h"

namespace game {

class ICharacterHandler;
struct ItemConfig;

/// The effects that a dance's clip calls for by number, as tags of the level's effect manager. Entry 0 is none.
struct EmotionsVfxIDs {
    static constexpr std::array<std::string_view, 13> IDs = {
        "",
        "building_system_piece_setup",
        "dance_6_top",
        "dance_6_bottom",
        "dance_3_bottom",
        "dance_3_top",
        "dance_7_bottom",
        "dance_7_top",
        "dance_looser_bottom",
        "dance_looser_top",
        "dance_2_bottom",
        "dance_2_hand",
        "dance_heart_hand_r",
    };
};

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
