/*
 * Shows the result of a match and the tasks completed during it. The result canvas reacts to the
 * runner's event: it switches the backgrounds, fades in one of them with a banner container, then
 * turns on each banner whose mode test passes. The task canvas just queues what it hears, and a
 * sequence started on enable works through the queue in batches, filling the labels, playing the
 * tweens forward, waiting, playing them back and hiding the banner. Both canvases subscribe only
 * when the core handle and the service they need exist, so they can be enabled without a running
 * game.
 */
#include "game/ui/hud/banners/result_banners.h"

#include <fmt/format.h>

#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

constexpr float k_fadeInSeconds = 0.25f;

/// The battle royale and the arena's last one standing share their words: a champion, or a loss.
bool IsFreeForAll(EGameModeModificator kind) {
    return kind == EGameModeModificator::PVP_BR || kind == EGameModeModificator::PVP;
}

// Any type not listed here gets the weekly wording in `Fill`, so a new daily variant has to be
// added to this test.
bool IsDaily(TypeTask type) {
    return type == TypeTask::Daily || type == TypeTask::DailyEasy || type == TypeTask::DailyMedium ||
           type == TypeTask::DailyHard;
}

} // namespace

// All of these are required because the handlers below dereference them without a null check.
void GameResultDisplayCanvas::Describe(Fields& fields) {
    fields.Required("cgVictoryBG", m_cgVictoryBG);
    fields.Required("cgLoseBG", m_cgLoseBG);
    fields.Required("cgTieBG", m_cgTieBG);
    fields.Required("cgContainerVictoryBanners", m_cgContainerVictoryBanners);
    fields.Required("cgContainerLoseBanners", m_cgContainerLoseBanners);
    fields.Required("goVictoryBannerBR", m_goVictoryBannerBR);
    fields.Required("goLoseBannerBR", m_goLoseBannerBR);
    fields.Required("goVictoryBannerTeam", m_goVictoryBannerTeam);
    fields.Required("goLoseBannerTeam", m_goLoseBannerTeam);
    fields.Required("goVictoryBannerYou", m_goVictoryBannerYou);
    fields.Required("goLoseBannerYou", m_goLoseBannerYou);
    fields.Required("goTutorialCompleted", m_goTutorialCompleted);
    fields.Required("goTieResultCompleted", m_goTieResultCompleted);
}

void GameResultDisplayCanvas::OnEnable() {
    // `Runner()` is reached only after the core handle is known to hold an `IGameProcessor`.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>())
        WhileEnabled(Runner().OnCompletedGameResultEvent, &GameResultDisplayCanvas::OnCompletedGameResult);
}

void GameResultDisplayCanvas::OnDisable() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    // Only groups that are still active need work; the others have nothing on screen to take down.
    for (CanvasGroup* group : {m_cgContainerVictoryBanners.Get(), m_cgContainerLoseBanners.Get(), m_cgVictoryBG.Get(),
                               m_cgLoseBG.Get(), m_cgTieBG.Get()}) {
        if (!group->Object().IsActiveSelf())
            continue;
        // A fade cut short must end here, or it would go on writing alpha to a hidden group.
        KillTweens(*group);
        group->Object().SetActive(false);
    }
}

void GameResultDisplayCanvas::FadeIn(CanvasGroup& group) {
    group.Object().SetActive(true);
    // An older fade still running on the group would fight the new one over alpha, so it is
    // removed before alpha drops to 0.
    KillTweens(group);
    group.SetAlpha(0);
    // Unscaled time keeps the fade at a quarter of a second even when game time is slowed.
    TweenAlpha(group, 1, k_fadeInSeconds).SetUnscaled();
}

void GameResultDisplayCanvas::OnCompletedGameResult(IGameMode& mode, EGameModeResult result) {
    const EGameModeModificator kind = mode.gameModeModificator;
    // Victory is handled completely in this block and returns; only this result plays a sound.
    if (result == EGameModeResult::Victory) {
        Game::CoreHandle().AudioManager().PlaySound("banner_victory");
        m_cgLoseBG->Object().SetActive(false);
        m_cgTieBG->Object().SetActive(false);
        m_cgContainerLoseBanners->Object().SetActive(true);
        FadeIn(*m_cgVictoryBG);
        FadeIn(*m_cgContainerVictoryBanners);
        // The mode tests are independent, not a chain: a mode that passes two of them shows two
        // banners, and one that passes none shows just the background and container.
        if (IsFreeForAll(kind))
            m_goVictoryBannerBR->SetActive(true);
        if (mode.IsGameModeIsTeam())
            m_goVictoryBannerTeam->SetActive(true);
        if (kind == EGameModeModificator::_1V1)
            m_goVictoryBannerYou->SetActive(true);
        if (kind == EGameModeModificator::Tutorial)
            m_goTutorialCompleted->SetActive(true);
        return;
    }
    // Whatever is neither a victory nor a tie is shown as a defeat.
    const bool tie = result == EGameModeResult::Tie;
    m_cgVictoryBG->Object().SetActive(false);
    m_cgContainerVictoryBanners->Object().SetActive(true);
    (tie ? m_cgLoseBG : m_cgTieBG)->Object().SetActive(false);
    // A tie has its own background but shares the lose container, which fades in for both results.
    FadeIn(tie ? *m_cgTieBG : *m_cgLoseBG);
    FadeIn(*m_cgContainerLoseBanners);
    // The tie banner has no wording per mode, so the mode tests are skipped.
    if (tie) {
        m_goTieResultCompleted->SetActive(true);
        return;
    }
    if (IsFreeForAll(kind))
        m_goLoseBannerBR->SetActive(true);
    if (mode.IsGameModeIsTeam())
        m_goLoseBannerTeam->SetActive(true);
    if (kind == EGameModeModificator::_1V1)
        m_goLoseBannerYou->SetActive(true);
}

void GameTaskDisplayCanvas::Describe(Fields& fields) {
    fields.Required("taskBanner", m_taskBanner);
    fields.Required("txtTaskTitle", m_txtTaskTitle);
    fields.Required("txtTaskDescription", m_txtTaskDescription);
    fields.Optional("tweenObjects", m_tweenObjects);
}

bool GameTaskDisplayCanvas::IsBannerShown() const {
    return m_taskBanner->Object().IsActiveSelf();
}

std::string_view GameTaskDisplayCanvas::Title() const {
    return m_txtTaskTitle->Text();
}

std::string_view GameTaskDisplayCanvas::Description() const {
    return m_txtTaskDescription->Text();
}

void GameTaskDisplayCanvas::OnEnable() {
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<IDailyTasksSystem>())
        WhileEnabled(Game::CoreHandle().DailyTasksSystem().OnCompletedTaskEvent,
                     &GameTaskDisplayCanvas::OnCompletedTaskEvent);
    // The sequence starts even without the tasks system, so a direct call to
    // `OnCompletedTaskEvent` is shown as well.
    m_bannerSequence = Start(BannerSequence());
}

void GameTaskDisplayCanvas::OnDisable() {
    m_taskBanner->Object().SetActive(false);
    // Stopping the sequence keeps it from switching the banner back on after the canvas is
    // disabled.
    m_bannerSequence.Stop();
    m_bannerSequence = {};
}

void GameTaskDisplayCanvas::OnCompletedTaskEvent(const TaskConfig& task) {
    // Only the address is queued, so the config must stay alive until its batch has been shown.
    m_taskQueued.push_back(&task);
}

void GameTaskDisplayCanvas::Fill(const TaskConfig& task) {
    const std::string_view kind = IsDaily(task.type) ? Translation::QuestBannerDaily : Translation::QuestBannerWeekly;
    m_txtTaskTitle->SetText(fmt::format("{} {}", Translate(kind), Translate(Translation::QuestBannerTitle)));
    // The goal is cut to a whole number for the text: 10.0 is passed as 10.
    std::string description = Translate(task.taskDescriptionKey, static_cast<int>(task.valueToComplete));
    // A task without a reward says only what was done.
    if (!task.rewards.empty())
        description +=
            fmt::format(" \n +{} {}", task.rewards.front().amount, EnumName(task.rewards.front().resourceType));
    // Only the first reward is named. With an amount of 50 and a resource type called Gold, the
    // description gains a second line reading "+50 Gold".
    m_txtTaskDescription->SetText(description);
}

Sequence GameTaskDisplayCanvas::BannerSequence() {
    while (true) {
        co_await Until([this] { return !m_taskQueued.empty(); });
        // Those completed while the banners show join the batch.
        std::size_t shown = 0;
        // The size is read again on each pass and entries are reached by index, because
        // `push_back` during a wait may both lengthen and reallocate the vector. If a third task
        // arrives while the second shows, the loop simply runs on to it, and the batch takes 3 ×
        // 4.5 = 13.5 seconds.
        for (; shown < m_taskQueued.size(); ++shown) {
            Fill(*m_taskQueued[shown]);
            m_taskBanner->Object().SetActive(true);
            for (const Ref<UITweenScale>& tween : m_tweenObjects)
                if (tween)
                    tween->Play();
            co_await RealSeconds(k_showSeconds);
            for (const Ref<UITweenScale>& tween : m_tweenObjects)
                if (tween)
                    tween->ReversePlay();
            // The banner stays active during this wait so that the reversed tweens can be seen
            // before it is hidden.
            co_await RealSeconds(k_closeSeconds);
            m_taskBanner->Object().SetActive(false);
        }
        // Entries leave the queue only once the whole batch is done, which keeps the indices used
        // above valid.
        m_taskQueued.erase(m_taskQueued.begin(), m_taskQueued.begin() + static_cast<std::ptrdiff_t>(shown));
        co_await RealSeconds(k_batchGapSeconds);
    }
}

} // namespace game
