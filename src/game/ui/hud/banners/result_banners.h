/*
 * Declares two independent HUD components, one that answers a match result at once and one that
 * queues completed tasks and shows them from a sequence.
 */
#pragma once

#include "game/core/prelude.h"

namespace platform {
class CanvasGroup;
class Label;
} // namespace platform

namespace game {

class IGameMode;
class UITweenScale;
struct TaskConfig;
enum class EGameModeResult;

/// The banners of a match's result: victory, defeat or a draw, worded for the mode.
class GameResultDisplayCanvas final : public Component {
public:
    void OnCompletedGameResult(IGameMode& mode, EGameModeResult result);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    // Restarts the group's fade from zero, whatever its alpha was.
    static void FadeIn(CanvasGroup& group);

    Ref<CanvasGroup> m_cgVictoryBG;
    Ref<CanvasGroup> m_cgLoseBG;
    Ref<CanvasGroup> m_cgTieBG;
    Ref<CanvasGroup> m_cgContainerVictoryBanners;
    Ref<CanvasGroup> m_cgContainerLoseBanners;
    Ref<GameObject> m_goVictoryBannerBR;
    Ref<GameObject> m_goLoseBannerBR;
    Ref<GameObject> m_goVictoryBannerTeam;
    Ref<GameObject> m_goLoseBannerTeam;
    Ref<GameObject> m_goVictoryBannerYou;
    Ref<GameObject> m_goLoseBannerYou;
    Ref<GameObject> m_goTutorialCompleted;
    Ref<GameObject> m_goTieResultCompleted;
};

/// A banner for each task completed during the match, one after the other.
class GameTaskDisplayCanvas final : public Component {
public:
    // Counted from the moment the banner turns active, so the opening tweens play within it.
    static constexpr float k_showSeconds = 3;
    // Time for the reversed tweens before the banner is switched off; a longer tween would be cut
    // short.
    static constexpr float k_closeSeconds = 1.5f;
    // Pause after a batch has been removed, before the queue is looked at again.
    static constexpr float k_batchGapSeconds = 1;

    // Tasks already shown still count until their batch ends: during the second of three banners
    // this is 3.
    std::size_t QueuedCount() const { return m_taskQueued.size(); }
    bool IsBannerShown() const;
    std::string_view Title() const;
    std::string_view Description() const;

    void OnCompletedTaskEvent(const TaskConfig& task);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    Sequence BannerSequence();
    void Fill(const TaskConfig& task);

    Ref<CanvasGroup> m_taskBanner;
    Ref<Label> m_txtTaskTitle;
    Ref<Label> m_txtTaskDescription;
    // May be empty or hold unset entries, which are skipped.
    std::vector<Ref<UITweenScale>> m_tweenObjects;
    // Not owned; kept in order of completion.
    std::vector<const TaskConfig*> m_taskQueued;
    SequenceHandle m_bannerSequence;
};

} // namespace game
