#pragma once

#include "game/character/motion/input/character_input_base.h"
#include "platform/input/gamepad_controls.h"

namespace game {

class CharacterMovement;
class ICharacterHandler;
class IGameMode;

/// Fills a character's snapshot from one of the five sources beside it, on the client that drives the character and
/// in the frames in which the match allows that; then takes away what the ignore mask names.
class CharacterInputManager final : public Component, public ICharacterInputManager {
public:
    const InputSnapshot& Input() const override { return m_input->Snapshot(); }
    InputSnapshot& BotSnapshot() override { return m_botInput->Snapshot(); }
    bool InputAvailable() const override { return m_inputAvailable; }
    bool IsPostEndStage() const override { return m_isPostEndStage; }
    eTargetPlatform CurrentInputPlatform() const override { return InputConfig().TargetPlatform; }
    CharacterInputBase& ActiveSource() const { return *m_input; }

    CharacterInputAction IgnoreMask() const override { return m_ignoreMask; }
    void SetIgnoreInputMask(CharacterInputAction mask) override;
    void SetIgnoreInputFlag(CharacterInputAction flag, bool ignore) override;
    void ClearAllIgnoredInputs() override;

    void Bind(ICharacterHandler& character) override;
    void OnPreUpdate() override;
    void OnUpdate() override;
    void SetBotModeInput() override;
    void SetUserModeInput(bool autoSwitching, eTargetPlatform platform) override;

    CharacterInputStandalone* InputStandalone() const override;
    CharacterInputMobile* InputMobile() const override;
    CharacterInputGamepad* InputGamepad() const override;
    CharacterBotInput* BotInput() const override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool IsOwned() const;
    void AutoSelectPlayerInput();
    static eTargetPlatform PickPlatform();
    void Activate(CharacterInputBase& source);
    void RunPreInputUpdated();
    void SwitchOnDeviceActivity();
    bool WasGamepadUsed();
    bool UpdateGate(const IGameMode* mode);
    void PostProcess();
    void ApplyIgnoreMask(InputSnapshot& snapshot) const;

    Ref<CharacterInputBase> m_standaloneInput;
    Ref<CharacterInputBase> m_mobileInput;
    Ref<CharacterInputBase> m_dummyInput;
    Ref<CharacterInputBase> m_botInput;
    Ref<CharacterInputBase> m_gamepadInput;
    Ref<CharacterInputBase> m_input;

    Ref<ICharacterHandler> m_character;
    Ref<CharacterMovement> m_movement;
    CharacterInputAction m_ignoreMask = CharacterInputAction::None;
    bool m_inputAvailable = false;
    bool m_isPostEndStage = false;
    /// The active pad's controls as the last frame left them, to notice a stick that moves.
    std::array<float, static_cast<std::size_t>(GamepadControl::Count)> m_lastPadValues{};
};

} // namespace game
