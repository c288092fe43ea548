#pragma once

#include "game/ui/framework/widgets/number_text.h"

namespace platform {
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

struct CharacterData;
class EntityPreview;
struct TaskConfig;
struct TaskData;

/// The icon of a rank index as a character carries it, 255 for the top of the ladder; null for one that names no rank.
const Sprite* TryGetRankIcon(int rankId);
/// The same, but the first rank's for an index that names none; null only without a ladder.
const Sprite* RankIconOrFirst(int rankId);

/// One player's figures of the match, counted up from zero.
class StatisticsWinScreenDisplay final : public Component {
public:
    /// Without `isNotForceExit` (the player left) every figure shows 0.
    void Bind(CharacterData& character, bool isNotForceExit);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void MakeNumbers();

    Ref<Label> m_txtNickname;
    Ref<Label> m_txtKills;
    Ref<Label> m_txtHeadshots;
    Ref<Label> m_txtAssists;
    Ref<Label> m_txtDamage;
    Ref<Image> m_imgCurrentRankIcon;
    std::unique_ptr<NumberText> m_kills;
    std::unique_ptr<NumberText> m_headshots;
    std::unique_ptr<NumberText> m_assists;
    std::unique_ptr<NumberText> m_damage;
};

/// One character's model on a result screen, loaded a frame after it is asked for. A new request replaces a pending
/// one, and the model shown stays until the new one is there. It owns its model.
class WinScreenCharacterDisplay final : public Component {
public:
    /// Each time a model has been placed, on the world-space UI layer.
    Event<EntityPreview&> OnModelPlacedEvent;

    /// `requester` names the screen in the error of a model that does not load.
    void StartAsyncLoadingCharacterModel(const std::string& characterId,
                                         std::string_view requester = "TeammateCharacterDisplay");
    void StopAsyncLoadingCharacterModel();
    WinScreenCharacterDisplay& Bind(const CharacterData& character);

    EntityPreview* LoadedModel() const { return m_loadedCharacterPreviewModel.Get(); }
    bool IsLoading() const { return m_asyncLoadingCharacterModelProcessing.IsRunning(); }
    Transform& Parent() const { return *m_characterPreviewParent; }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    Sequence LoadCharacter(std::string characterId, std::string requester);
    void DestroyModel();

    Ref<Transform> m_characterPreviewParent;
    Ref<GameObject> m_goLoadingStatus;
    Ref<EntityPreview> m_loadedCharacterPreviewModel;
    SequenceHandle m_asyncLoadingCharacterModelProcessing;
};

/// A task as the match moved it: its text, and how far it has come.
class WinScreenTaskRow final : public Component {
public:
    void Bind(const TaskConfig& task, const TaskData& state, float gainedInMatch);

    void Describe(Fields& fields) override;

private:
    Ref<Label> m_txtDescription;
    Ref<Label> m_txtProgress;
    Ref<Image> m_imgProgress;
    Ref<GameObject> m_goCompleted;
    Ref<Label> m_txtReward;
};

} // namespace game
