/*
 * Presents each round of a rounds mode: its title and announcer when the mode's timer starts, then
 * a banner and a check mark when its result arrives. A result starts two sequences side by side,
 * one waiting for the banner to fade and one setting the mark a little later. The flag that says a
 * banner is up lives in the `HudBanners` service, so code without access to this component can
 * read it. `HideAndReset` is the common way back to a quiet state and runs on enable, on disable,
 * before each result and when the end of the game is detected.
 */
#include "game/ui/hud/banners/round_display.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/app/api/translation_keys.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/hud/api/hud_banners.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

constexpr float k_bannerRiseSeconds = 0.5f;
constexpr float k_checkMarkDelaySeconds = 1;
// Entry 0 belongs to round 1.
constexpr std::array<std::string_view, 3> k_roundAnnouncers{"in_game_round_1", "in_game_round_2", "in_game_round_3"};

} // namespace

bool RoundDisplay::RoundDisplayIsDisplaying() {
    return Service<HudBanners>().isRoundResultDisplaying;
}

void RoundDisplay::SetRoundDisplayIsDisplaying(bool displaying) {
    Service<HudBanners>().isRoundResultDisplaying = displaying;
}

void RoundDisplay::Describe(Fields& fields) {
    fields.Required("root", m_root);
    fields.Required("tieRoot", m_tieRoot);
    fields.Required("txtRoundCounter", m_txtRoundCounter);
    fields.Optional("spriteLoseCheck", m_spriteLoseCheck);
    fields.Optional("spriteWinCheck", m_spriteWinCheck);
    fields.Optional("spriteTieCheck", m_spriteTieCheck);
    fields.Optional("imgRoundCheck", m_imgRoundCheck);
    fields.Optional("roundSlots", m_roundSlots);
}

std::string_view RoundDisplay::RoundTitle() const {
    return m_txtRoundCounter->Text();
}

void RoundDisplay::OnEnable() {
    // Done before the mode is checked, so the display is also hidden in a mode without rounds.
    HideAndReset(true);
    IGameMode* mode = RunningMode();
    if (!mode || !mode->IsGameModeIsRounds())
        return;
    m_mode = mode;
    // A mode may report rounds without being an `IGameModeRounds`; the slots then keep their
    // present state.
    if (const auto* rounds = dynamic_cast<const IGameModeRounds*>(mode))
        ShowRoundSlots(rounds->rounds);
    WhileEnabled(Gameplay().OnUserRoundResultEvent, &RoundDisplay::OnUserRoundResult);
    WhileEnabled(mode->DetectedEndGameCase.OnChangedEvent, &RoundDisplay::OnDetectedEndGameCase);
    if (CountdownTimerNetwork* timer = mode->TryGetGameModeTimer()) {
        m_timer = timer;
        WhileEnabled(timer->OnStartEvent, &RoundDisplay::OnTimerRemainingStart);
    }
}

void RoundDisplay::OnDisable() {
    HideAndReset(true);
    m_mode = nullptr;
    m_timer = nullptr;
}

void RoundDisplay::ShowRoundSlots(int rounds) {
    // With 3 rounds, slots 0 to 2 are shown and slot 3 onward is hidden.
    for (std::size_t slot = 0; slot < m_roundSlots.size(); ++slot)
        if (m_roundSlots[slot])
            m_roundSlots[slot]->SetActive(std::ptrdiff_t(slot) < rounds);
}

void RoundDisplay::OnTimerRemainingStart(CountdownTimerNetwork&) {
    if (!Game::HasCoreHandle())
        return;
    m_tieRoot->SetActive(false);
    OnBeginRound(Gameplay().CurrentRound.Value());
}

void RoundDisplay::OnBeginRound(int round) {
    m_txtRoundCounter->SetText(Translate(Translation::Round, round));
    // Round 4 and later get a title but no announcer; the check also keeps a round below 1 from
    // indexing the array.
    if (round >= 1 && round <= std::ssize(k_roundAnnouncers))
        Game::CoreHandle().AudioManager().PlaySound(k_roundAnnouncers[static_cast<std::size_t>(round - 1)]);
}

void RoundDisplay::OnUserRoundResult(int round, EGameModeResult result) {
    // A partial reset stops what is left of the last banner but keeps the marks of earlier rounds.
    // It also lowers the displaying flag, so it has to come before the flag is raised below.
    HideAndReset(false);
    m_root->Object().SetActive(true);
    m_tieRoot->SetActive(result == EGameModeResult::Tie);
    SetRoundDisplayIsDisplaying(true);
    m_waitAnimProcessing.Stop();
    m_waitAnimProcessing = Start(WaitForBanner());
    // No handle is kept for this sequence; `StopAllSequences` is what ends it early.
    Start(MarkRound(round, result));
}

Sequence RoundDisplay::WaitForBanner() {
    // Nothing in this class changes the root's alpha. The wait gives it time to rise, since a
    // banner still at 0 would pass the next test at once and be hidden unseen.
    co_await RealSeconds(k_bannerRiseSeconds);
    co_await Until([this] { return m_root->Alpha() <= 0; });
    m_root->Object().SetActive(false);
    SetRoundDisplayIsDisplaying(false);
}

Sequence RoundDisplay::MarkRound(int round, EGameModeResult result) {
    co_await RealSeconds(k_checkMarkDelaySeconds);
    // The sound comes before the mark is looked up, so a won round is heard even when it has no
    // mark.
    if (result == EGameModeResult::Victory)
        Game::CoreHandle().AudioManager().PlaySound("round_win");
    // A mode may play more rounds than there are marks.
    const std::ptrdiff_t index = round - 1;
    // With three marks, round 4 gives index 3 and ends here, as does a mark that is not set.
    if (index < 0 || index >= std::ssize(m_imgRoundCheck) || !m_imgRoundCheck[static_cast<std::size_t>(index)])
        co_return;
    Image& mark = *m_imgRoundCheck[static_cast<std::size_t>(index)];
    mark.SetSprite(result == EGameModeResult::Victory  ? m_spriteWinCheck
                   : result == EGameModeResult::Defeat ? m_spriteLoseCheck
                                                       : m_spriteTieCheck);
    mark.Object().SetActive(true);
}

void RoundDisplay::OnDetectedEndGameCase(bool detected) {
    if (detected)
        HideAndReset(true);
}

void RoundDisplay::HideAndReset(bool full) {
    // Comes first, because a pending `MarkRound` would otherwise switch its mark on after the
    // reset.
    StopAllSequences();
    m_waitAnimProcessing = {};
    m_root->Object().SetActive(false);
    m_tieRoot->SetActive(false);
    // A stopped `WaitForBanner` never reaches its own lowering of the flag, so it is lowered here;
    // left up, it would hold back whoever waits for the banner.
    SetRoundDisplayIsDisplaying(false);
    if (!full)
        return;
    for (const Ref<Image>& mark : m_imgRoundCheck)
        if (mark)
            mark->Object().SetActive(false);
}

} // namespace game
