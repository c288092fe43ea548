#pragma once

#include <optional>

#include "game/core/prelude.h"
#include "platform/scene/layers.h"

namespace platform {
class Label;
} // namespace platform

namespace game {

struct CharacterData;
class GameObjectPool;
class ICharacterHandler;
class ILocalCamera;
class PlayerStatsPresenter;

/// What the labels that follow characters share: the registry's records that qualify, each with its label from a pool,
/// placed over the character's head after every frame.
class CharacterLabelsDisplay : public Component {
public:
    void OnAddedCharacterData(CharacterData& character);
    void OnRemovedCharacterData(CharacterData& character);
    size_t TrackedCount() const { return m_entries.size(); }
    /// Null when the character is not tracked.
    GameObject* LabelOf(const CharacterData& character) const;

protected:
    struct Entry {
        Ref<CharacterData> character;
        Ref<GameObject> label;
        /// The health and armour that a nickname's text shows; none at first.
        std::optional<std::pair<int32_t, int32_t>> shownFigures;
    };

    /// Follows the registry from now on, starting with the records that it holds.
    void StartTracking();
    void StopTracking();
    /// Every label back to its pool.
    void ReleaseAll();
    /// Lets go of the labels whose characters have gone, and sets the others over their heads: hidden off screen and
    /// over the character that the camera shows, and left as they are while `HoldsLabel` says so.
    void PlaceOverHeads();

    virtual std::string_view Name() const = 0;
    virtual bool Qualifies(const CharacterData& character) const = 0;
    virtual GameObject* TakeLabel(CharacterData& character) = 0;
    virtual void ReleaseLabel(Entry& entry);
    /// Whether `PlaceOverHeads` lets go of the character's label.
    virtual bool HasGone(const CharacterData&) const { return false; }
    virtual bool HoldsLabel(const CharacterData&, const GameObject&) const { return false; }

    /// The camera of the local character, or null.
    static ILocalCamera* LocalCamera();
    /// The character that the camera shows: the local one unless the player spectates.
    static const CharacterData* SpectatedCharacter(const ILocalCamera& camera);
    /// The screen point of the head, and whether it lies in front of the camera and on the screen.
    static bool ScreenPointOfHead(const ILocalCamera& camera, ICharacterHandler& character, float up, Vector3& point);

    std::vector<Entry> m_entries;
};

/// A marker over each character that the player may hurt; only in the tutorial.
class EnemyMarkersDisplay final : public CharacterLabelsDisplay {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    void OnGameLaunched();

    std::string_view Name() const override { return "EnemyMarkersDisplay"; }
    bool Qualifies(const CharacterData& character) const override;
    GameObject* TakeLabel(CharacterData& character) override;
    bool HasGone(const CharacterData& character) const override;

    Ref<GameObjectPool> m_markersPool;
};

/// The armour and health of each teammate over its head, in team modes.
class TeammateMarkersDisplay final : public CharacterLabelsDisplay {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    void OnGameLaunched();

    std::string_view Name() const override { return "TeammateMarkersDisplay"; }
    bool Qualifies(const CharacterData& character) const override;
    GameObject* TakeLabel(CharacterData& character) override;
    void ReleaseLabel(Entry& entry) override;
    bool HasGone(const CharacterData& character) const override;
    bool HoldsLabel(const CharacterData& character, const GameObject& label) const override;

    Ref<GameObjectPool> m_markersPool;
};

/// The nickname, health and armour of another player, while the player aims at it or while it is near and in clear
/// view. A label shrinks with distance, and one that would cover a nearer or aimed-at label stays hidden, so that a
/// crowd in the distance does not pile its names into one smudge.
class PlayersNickNamesDisplay final : public CharacterLabelsDisplay {
public:
    /// "Nick HP[57] ARM[0]".
    static std::string GetCharacterInfo(const CharacterData& character);
    bool IsVisibleAsNearestWithObstacles(const ILocalCamera& camera, ICharacterHandler& character) const;
    void OnUpdateCharacterInfo(ICharacterHandler& character, float damage);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;

    std::string_view Name() const override { return "PlayersNickNamesDisplay"; }
    bool Qualifies(const CharacterData& character) const override;
    GameObject* TakeLabel(CharacterData& character) override;
    void ReleaseLabel(Entry& entry) override;
    bool IsAimedAt(const ILocalCamera& camera, ICharacterHandler& character);
    void HideAll();
    static void EnableNickNameTxt(Label& label, bool enable);
    /// Rewrites the text when the health or armour that it shows is no longer the character's.
    static void KeepInfoCurrent(Entry& entry, Label& label);

    /// A label that passed this frame's tests, before the crowded ones are hidden.
    struct Candidate {
        Label* label = nullptr;
        Vector3 point;
        float distance = 0;
        bool aimed = false;
    };
    /// The share of its full size that a label keeps at that distance.
    float ScaleAt(float distance) const;
    /// Shows the candidates nearest first, the aimed-at one before all, each unless it covers one already shown.
    void PlaceWithoutOverlap();

    Ref<GameObjectPool> m_nickNamesPool;
    Color m_enemyColor{1, 0, 0, 1};
    Color m_friendColor{0, 1, 0, 1};
    float m_distanceToHide = 30;
    LayerMask m_aimDetectorLayer;
    /// Up to this distance a label has its full size; at `distanceToHide` and beyond, `farScale` of it.
    float m_fullSizeDistance = 8;
    float m_farScale = 0.6f;
    /// Kept from frame to frame, so that placing allocates nothing once warmed.
    std::vector<Candidate> m_candidates;
    std::vector<Rect> m_placed;
    /// What the camera's aim ray hit in this frame, once it has been cast.
    std::optional<const ICharacterHandler*> m_aimedThisFrame;
};

} // namespace game
