/*
 * Declares the lobby component that shows up to two character models, the player's and a party
 * member's, and offers the player's side to other code through ILobbyCharacterPreview. Each side
 * keeps a config pointer, a model reference, a character id and a sequence handle of its own, so
 * one side's load can be followed or replaced apart from the other's. The animation name is shared
 * state: it starts as idle and is kept as a member so that it outlasts a single call.
 */
#pragma once

#include "game/core/prelude.h"
#include "game/ui/framework/api/lobby_character_preview.h"

namespace platform {
class Label;
}

namespace game {

class EntityPreview;
struct Friend;

/// The lobby's podium: the player's character, or the one that an offer lends, and beside it the party member's with
/// both nicknames. It owns the models it shows.
class LobbyCharacterPreview final : public Component, public ILobbyCharacterPreview {
public:
    static constexpr std::string_view k_IdleAnimationName = "idle";
    static constexpr std::string_view k_PresentationAnimationName = "presentation";
    static constexpr std::string_view k_hostPrefix = "(Host) ";

    // Dereferences the reference without a check, so it must be set before anyone asks for the
    // rotation.
    game::DragRotation& DragRotation() override { return *m_dragRotation; }
    const CharacterConfig* CurrentCharacter() const override { return m_currentCharacter.config; }
    void StartAsyncLoadingCharacterModel(const std::string& characterId) override;
    void GoToIdleAnimation() override;
    void GoToPresentationAnimation() override;
    void PlayEmotion(const EmotionConfig& emotion, CharacterGender gender) override;

    // Null as long as the slot holds no model, so callers must test the result; the same goes for
    // FriendModel.
    EntityPreview* CurrentModel() const { return m_currentCharacter.preview.Get(); }
    EntityPreview* FriendModel() const { return m_friendCharacter.preview.Get(); }
    // Covers the player's model only; a running m_friendLoading does not count.
    bool IsLoading() const { return m_asyncLoadingCharacterModelProcessing.IsRunning(); }

    void Describe(Fields& fields) override;

private:
    struct ShownCharacter {
        const CharacterConfig* config = nullptr;
        Ref<EntityPreview> preview;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Register();
    void Unsubscribe();
    // Takes the id by value so that the sequence holds its own copy; a reference could dangle once
    // it has been suspended.
    Sequence LoadCharacter(std::string characterId);
    void SetTargetAnimation(std::string_view name, bool enableAttachmentsAnimators, bool enableAdditiveObjects,
                            bool randomNormalizeTime);
    void CheckForExpiredOffer();
    void CheckPartyStatus();

    void NewPartyMember(const Friend& member);
    void LoadFriend(const CharacterConfig& config);
    // The sequence keeps this bare pointer across its waits, so the config must outlive the load.
    Sequence AsyncLoadingFriendCharacter(const CharacterConfig* config);
    void PartyMemberLeft();
    void ClearFriendCharacters();
    void OnFriendCharacterUpdated(const std::string& characterId);
    void ShowFriendCharacter(const std::string& characterId);
    void OnLobbyStateChanged(bool isHidden);
    void ShowNames(const Friend& member);

    Ref<game::DragRotation> m_dragRotation;
    Ref<Transform> m_parentCharacter;
    Ref<Label> m_characterName;
    Ref<Label> m_friendName;
    Ref<Transform> m_parentFriendCharacter;
    Ref<GameObject> m_goLoadingStatus;

    ShownCharacter m_currentCharacter;
    ShownCharacter m_friendCharacter;
    std::string m_targetAnimationClipName{k_IdleAnimationName};
    SequenceHandle m_asyncLoadingCharacterModelProcessing;
    SequenceHandle m_friendLoading;
    std::string m_currentCharacterId;
    const EmotionConfig* m_emotionAfterLoad = nullptr;
    std::string m_currentFriendCharacterId;
    /// From a member's arrival until they leave, whether or not their model has loaded.
    bool m_hasPartyMember = false;
};

} // namespace game
