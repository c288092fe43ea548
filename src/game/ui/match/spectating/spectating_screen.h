#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

struct CharacterData;

/// After a final death: the camera follows another living character, the killer first, and the player steps through
/// the others or leaves the match. A watched character that dies or leaves gives way to the next by itself.
class SpectatingScreen final : public ScreenBase, public ISpectatingScreen {
public:
    /// Neither the local player, nor dead, gone or without a body; a teammate where the mode shows only those.
    bool IsEligible(const CharacterData& character) const;
    CharacterData* SelectedCharacter() const { return m_selectedCharacterData.Get(); }
    /// Null where there is none.
    CharacterData* NextCandidate() const;
    CharacterData* PreviousCandidate() const;

    void TrySwitchCharacter(bool next);
    void OnBtnLeave();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void AutoSelectCharacterForSpectating(bool spectateToKillerOfLocalCharacter);
    void SwitchTo(CharacterData& character);
    void UpdateSelectedCharacter(CharacterData& character);
    void UpdateButtons();
    void OnUnSpectatingRemoteCharacter(CharacterData& character);

    Ref<Label> m_txtNickname;
    Ref<Image> m_imgAvatar;
    Ref<Image> m_imgFrameAvatar;
    Ref<Button> m_btnNext;
    Ref<Button> m_btnPrev;
    Ref<Button> m_btnLeave;
    Color m_colorDefaultFrameAvatar = Color::White();
    Color m_colorTeammateFrameAvatar = Color::White();
    Color m_colorEnemyFrameAvatar = Color::White();

    Ref<CharacterData> m_selectedCharacterData;
    bool m_spectatingToOnlyMyTeam = false;
    bool m_subscribed = false;
};

} // namespace game
