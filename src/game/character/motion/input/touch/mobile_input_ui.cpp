/*
 * Connects the touch controls to the player's settings and to the local character's ignore mask.
 * `Describe` binds the controls, `Setup` pairs each canvas group with its action, and `Attach`
 * subscribes to both sources and applies their present state. `Setup` has to run before `Attach`,
 * since the mask is applied over the list it builds. `Detach` drops the subscriptions again.
 */
#include "game/character/motion/input/touch/mobile_input_ui.h"

#include "game/app/api/session.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets/joystick.h"

namespace game {
namespace {

using A = CharacterInputAction;

/// The actions of the controls, in the order of their groups' fields.
constexpr std::array k_actions{A::BuildPiece1,    A::BuildPiece2,    A::BuildPiece3,      A::BuildPiece4,
                               A::ReturnToWeapon, A::BuildApplyLeft, A::BuildApplyRight,  A::Aim,
                               A::Reload,         A::FireRight,      A::FireLeft,         A::Jump,
                               A::Crouch,         A::WheelEmotions,  A::JoystickMovement, A::LookAtTouch};
// Index i here, in `k_actions` and in `m_groups` means the same control, so a change of order must
// be made in both tables. A name too many fails to compile, but one too few leaves an empty name
// at the end.
constexpr std::array<std::string_view, k_actions.size()> k_groupFields{
    "cgBuildPiece1",    "cgBuildPiece2",    "cgBuildPiece3",      "cgBuildPiece4",
    "cgReturnToWeapon", "cgBuildApplyLeft", "cgBuildApplyRight",  "cgAim",
    "cgReload",         "cgFireRight",      "cgFireLeft",         "cgJump",
    "cgCrouch",         "cgWheelEmotions",  "cgJoystickMovement", "cgLookAtTouch"};

const Settings& UserSettings() {
    return Game::CoreHandle().Session().Settings;
}

} // namespace

void MobileInputUI::Describe(Fields& fields) {
    fields.Required("GoRoots", GoRoots);
    fields.Required("btnJump", btnJump);
    fields.Required("btnReload", btnReload);
    fields.Required("btnCrouch", btnCrouch);
    fields.Required("btnAim", btnAim);
    fields.Required("btnFireRight", btnFireRight);
    fields.Optional("btnFireLeft", btnFireLeft);
    fields.Optional("btnBuildApplyLeft", btnBuildApplyLeft);
    fields.Optional("btnBuildApplyRight", btnBuildApplyRight);
    fields.Optional("btnBuildPiece1", btnBuildPiece[0]);
    fields.Optional("btnBuildPiece2", btnBuildPiece[1]);
    fields.Optional("btnBuildPiece3", btnBuildPiece[2]);
    fields.Optional("btnBuildPiece4", btnBuildPiece[3]);
    fields.Optional("btnReturnToWeapon", btnReturnToWeapon);
    fields.Optional("btnWheelEmotions", btnWheelEmotions);
    fields.Required("JoystickMovement", JoystickMovement);
    fields.Required("LookAtTouch", LookAtTouch);
    for (std::size_t i = 0; i < k_groupFields.size(); ++i)
        fields.Optional(k_groupFields[i], m_groups[i]);
}

void MobileInputUI::Setup() {
    // Lets a repeated call rebuild the list instead of doubling it.
    m_inputSources.clear();
    for (std::size_t i = 0; i < k_actions.size(); ++i)
        m_inputSources.push_back({k_actions[i], m_groups[i]});
}

void MobileInputUI::Attach() {
    if (!Game::HasCoreHandle())
        return;
    UserSettings().AdditionalFireButton.OnChangedEvent.Add(this, &MobileInputUI::OnChangedAdditionalFireButton);
    // The subscription covers later changes only, so the present value is applied by hand.
    OnChangedAdditionalFireButton(UserSettings().AdditionalFireButton.Value());
    CharacterData* local = Game::CoreHandle().GameplayData().LocalUserCharacterData();
    // Kept so that `Detach` unsubscribes from the character that was subscribed to, even if the
    // local one has changed since.
    m_character = local;
    if (local && local->characterHandler) {
        ICharacterInputManager& input = local->characterHandler->InputManager();
        input.OnChangeIgnoreInputFlagEvent.Add(this, &MobileInputUI::OnChangeIgnoreInputFlag);
        ApplyCurrentIgnoreMask(input.IgnoreMask());
    }
}

void MobileInputUI::Detach() {
    if (!Game::HasCoreHandle())
        return;
    UserSettings().AdditionalFireButton.OnChangedEvent.RemoveAll(this);
    if (CharacterData* local = m_character.Get(); local && local->characterHandler)
        local->characterHandler->InputManager().OnChangeIgnoreInputFlagEvent.RemoveAll(this);
    m_character = nullptr;
}

void MobileInputUI::OnChangedAdditionalFireButton(bool enabled) {
    // The left button is optional in the layout.
    if (btnFireLeft)
        btnFireLeft->Object().SetActive(enabled);
}

void MobileInputUI::OnChangeIgnoreInputFlag() {
    if (CharacterData* local = m_character.Get(); local && local->characterHandler)
        ApplyCurrentIgnoreMask(local->characterHandler->InputManager().IgnoreMask());
}

void MobileInputUI::ApplyCurrentIgnoreMask(CharacterInputAction mask) {
    for (const InputSource& source : m_inputSources) {
        // Groups are optional too; a control without one ignores the mask.
        if (!source.group)
            continue;
        // Hidden only when the mask holds all of the action's bits: for an action of 0b110, a mask
        // of 0b010 leaves it shown and 0b111 hides it.
        const bool shown =
            (static_cast<int>(mask) & static_cast<int>(source.action)) != static_cast<int>(source.action);
        source.group->SetAlpha(shown ? 1.0f : 0.0f);
        // Alpha alone would leave an invisible control that still catches touches.
        source.group->SetBlocksPointer(shown);
    }
}

void MobileInputUI::Show(bool show) const {
    for (const Ref<GameObject>& root : GoRoots) {
        if (root)
            root->SetActive(show);
    }
}

bool MobileInputUI::IsShown() const {
    // One active root is enough; with no roots, or only missing ones, the answer is false.
    return std::ranges::any_of(GoRoots, [](const Ref<GameObject>& root) { return root && root->IsActiveSelf(); });
}

} // namespace game
