#pragma once

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/prelude.h"
#include "platform/device/launch_settings.h"

namespace game {

class CharacterBotInput;
class CharacterInputGamepad;
class CharacterInputMobile;
class CharacterInputStandalone;
class ICharacterHandler;

/// What a player or a bot asks of its character in one frame.
struct InputSnapshot {
    bool isRequiredMovement = false;
    /// x is the character's right, and y its forward.
    Vector2 moveDirection{0, 0};
    /// y is up.
    Vector2 look{0, 0};
    bool fire = false;
    /// The trigger went down in this frame.
    bool fireDown = false;
    bool aiming = false;
    bool reload = false;
    bool jump = false;
    /// A toggle: it lasts from frame to frame.
    bool crouch = false;
    bool sprint = false;

    bool nextSlot = false;
    bool prevSlot = false;
    /// The slots asked for by number, from 0.
    std::array<bool, 9> slot{};
    bool useMedKit = false;
    bool useArmorKit = false;
    bool replaceItem = false;
    bool confirmDropItem = false;
    bool cancelDropItem = false;

    bool buildingApplyPlace = false;
    /// The building pieces asked for.
    std::array<bool, 4> buildingPlace{};
    /// Lasts until the building system takes it.
    bool returnToWeapon = false;
    bool pause = false;
};

/// The controls in use: `Standalone` is the keyboard and mouse, `Mobile` the touch controls.
enum class eTargetPlatform { Standalone, Mobile, Gamepad };
ENUM_NAMES(eTargetPlatform, Standalone, Mobile, Gamepad);

/// What the tutorial and the HUD can take from the player, as bits of the ignore mask.
enum class CharacterInputAction : int {
    None = 0,
    BuildPiece1 = 1,
    BuildPiece2 = 2,
    BuildPiece3 = 4,
    BuildPiece4 = 8,
    ReturnToWeapon = 16,
    BuildApplyLeft = 32,
    BuildApplyRight = 64,
    Aim = 128,
    Reload = 256,
    FireRight = 512,
    FireLeft = 1024,
    Jump = 2048,
    Crouch = 4096,
    JoystickMovement = 8192,
    LookAtTouch = 16384,
    WheelEmotions = 32768,
    Pause = 65536,
};
ENUM_NAMES(CharacterInputAction, None, BuildPiece1, BuildPiece2, BuildPiece3, BuildPiece4, ReturnToWeapon,
           BuildApplyLeft, BuildApplyRight, Aim, Reload, FireRight, FireLeft, Jump, Crouch, JoystickMovement,
           LookAtTouch, WheelEmotions, Pause);

constexpr CharacterInputAction operator|(CharacterInputAction a, CharacterInputAction b) {
    return static_cast<CharacterInputAction>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(CharacterInputAction mask, CharacterInputAction flags) {
    return (static_cast<int>(mask) & static_cast<int>(flags)) != 0;
}

/// The input settings that all characters share: `Game::Config().inputManagerConfig`.
struct InputManagerConfig final : DataAsset {
    /// The platform in use. The input managers write their choice back here, for every reader to see at once.
    mutable eTargetPlatform TargetPlatform = eTargetPlatform::Standalone;
    /// Picks the platform from the devices and the system instead of taking the authored one.
    bool AutoDetectionPlatform = true;
    /// Seconds that a press must last to count as a hold.
    float DurationOfHoldAction = 0.15f;

    void Describe(Fields& fields) override;
};
using IInputManagerConfig = const InputManagerConfig;

inline IInputManagerConfig& InputConfig() {
    return *Game::Config().inputManagerConfig;
}

/// The platform that the input managers chose last.
inline eTargetPlatform CurrentInputPlatform() {
    return InputConfig().TargetPlatform;
}

/// Whether the game runs as a desktop program, rather than on a touch screen.
inline bool IsDesktopPlayer() {
    return Service<LaunchSettings>().Get<std::string>("input") != "touch";
}

/// A character's input: the sources that fill its snapshot, of which one at a time is active.
class ICharacterInputManager {
public:
    /// Each frame on the client that drives the character, before the active source reads its devices. The hub
    /// subscribes to the first; a training bot's mover to the second.
    Event<> OnPreInputUpdated_1;
    Event<> OnPreInputUpdated_2;
    /// The snapshot has been filled.
    Event<> OnInputUpdated;
    /// A change of the ignore mask: the flags and whether they are ignored now.
    Event<CharacterInputAction, bool> OnChangeIgnoreInputFlagEvent;

    /// The active source's snapshot.
    virtual const InputSnapshot& Input() const = 0;
    virtual bool InputAvailable() const = 0;
    virtual bool IsPostEndStage() const = 0;
    virtual eTargetPlatform CurrentInputPlatform() const = 0;
    bool IsGamepadInUse() const { return CurrentInputPlatform() == eTargetPlatform::Gamepad; }
    /// What the bot's AI, or a training bot's mover, writes.
    virtual InputSnapshot& BotSnapshot() = 0;

    virtual CharacterInputAction IgnoreMask() const = 0;
    virtual void SetIgnoreInputMask(CharacterInputAction mask) = 0;
    virtual void SetIgnoreInputFlag(CharacterInputAction flag, bool ignore) = 0;
    virtual void ClearAllIgnoredInputs() = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// First in every frame.
    virtual void OnPreUpdate() = 0;
    /// Right after `OnPreUpdate`, while the character is in play.
    virtual void OnUpdate() = 0;
    virtual void SetBotModeInput() = 0;
    virtual void SetUserModeInput(bool autoSwitching, eTargetPlatform platform) = 0;

    // Null where the source is missing.
    virtual CharacterInputStandalone* InputStandalone() const = 0;
    virtual CharacterInputMobile* InputMobile() const = 0;
    virtual CharacterInputGamepad* InputGamepad() const = 0;
    virtual CharacterBotInput* BotInput() const = 0;

protected:
    ~ICharacterInputManager() = default;
};

} // namespace game
