#pragma once

#include "game/character/motion/api/character_input_manager.h"

namespace game {

class MobileInputUI;

/// One way of filling a character's snapshot. The manager enables one source at a time and sets its pre-input
/// callback; every `Enable`, on or off, clears that callback.
class CharacterInputBase : public Component {
public:
    ICharacterHandler* CharacterHandler() const { return m_character.Get(); }
    InputSnapshot& Snapshot() { return m_snapshot; }
    const InputSnapshot& Snapshot() const { return m_snapshot; }
    void SetOnPreInputUpdated(std::function<void()> callback) { m_onPreInputUpdated = std::move(callback); }

    /// Keeps the touch controls for the local user only.
    CharacterInputBase& Bind(ICharacterHandler& character, MobileInputUI* mobileInputUI);
    virtual void Enable(bool enable);
    /// Clears what lasts one frame, and latches whether the character stands on the ground.
    void ResetSnapshot();
    /// Fills the snapshot; false where the manager is to skip the rest of the frame's input.
    virtual bool TryUpdate(bool enabled);

protected:
    void RunPreInputUpdated() const;
    bool IsLocalUser() const;
    /// The rules that every user source shares, for the jump and crouch presses of this frame.
    void ApplyStance(bool jumpPressed, bool crouchPressed);
    /// Shows or hides the touch controls, where there are any.
    void EnableMobileInputUI(bool enable) const;
    virtual void OnRevive() { m_snapshot.crouch = false; }

    Ref<ICharacterHandler> m_character;
    Ref<MobileInputUI> m_mobileInputUI;
    bool m_contactOnGround = true;

private:
    InputSnapshot m_snapshot;
    std::function<void()> m_onPreInputUpdated;
};

/// A bot's snapshot, written by its AI or a training bot's mover inside the pre-input callback.
class CharacterBotInput final : public CharacterInputBase {
public:
    bool TryUpdate(bool enabled) override;
};

/// The source of a character that nobody drives yet.
class CharacterInputDummy final : public CharacterInputBase {
public:
    bool TryUpdate(bool) override { return true; }
};

} // namespace game
