/*
 * Runs the reward pop-up in two modes: the ordinary one walks through the reward manager's queue,
 * the wheel one settles a single prize. Enabling draws the controls for the ordinary mode, and a
 * call to SetShowFromLuckyWheel afterwards redraws them for the wheel. Collect, close and continue
 * share one handler, while try again goes through a rewarded ad first. CloseWindow ends each path,
 * and disabling undoes the counter lock, the music effects and the mode flag.
 */
#include "game/ui/store/rewards/reward_window.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/widgets/lobby_counters.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

IRewarded& Rewarded() {
    return Game::CoreHandle().Ads().Rewarded();
}

} // namespace

void RewardWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("rewardManager", m_rewardManager);
    fields.Required("btnClose", m_btnClose);
    fields.Required("btnLuckyWheelCollect", m_btnLuckyWheelCollect);
    fields.Required("btnLuckyWheelTryAgain", m_btnLuckyWheelTryAgain);
    fields.Required("btnContinueCanvasGroup", m_btnContinueCanvasGroup);
    fields.Required("btnContinue", m_btnContinue);
}

void RewardWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, &RewardWindow::OnButtonClose);
    m_btnLuckyWheelCollect->OnClickEvent.Add(this, &RewardWindow::OnButtonClose);
    m_btnLuckyWheelTryAgain->OnClickEvent.Add(this, &RewardWindow::OnBtnShowAds);
    // Continue does what close does: the next queued reward, or away.
    m_btnContinue->OnClickEvent.Add(this, &RewardWindow::OnButtonClose);
}

void RewardWindow::OnEnable() {
    WindowBase::OnEnable();
    // The counters behind would count up while the rewards are credited; they catch up once the window closes.
    CurrencyAmountDisplay::SetLockListenEvents(true);
    // Drawn here for the ordinary mode, since disabling cleared the flag; without it the wheel's
    // buttons could linger from an earlier opening.
    ShowModeControls();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void RewardWindow::OnDisable() {
    WindowBase::OnDisable();
    Time::SetScale(1);
    // Forgotten on each closing, so whoever shows a wheel prize must call SetShowFromLuckyWheel
    // after every Show.
    m_isOpenFromLuckyWheelScreen = false;
    CurrencyAmountDisplay::SetLockListenEvents(false);
    Rewarded().OnShowedEvent.RemoveAll(this);
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(false);
}

void RewardWindow::OnHide() {
    WindowBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void RewardWindow::ShowModeControls() {
    const bool wheel = m_isOpenFromLuckyWheelScreen;
    m_btnLuckyWheelCollect->Object().SetActive(wheel);
    m_btnLuckyWheelTryAgain->Object().SetActive(wheel);
    // Continue is hidden through its canvas group, so it must also stop taking input: at alpha 0
    // it would otherwise still catch presses meant for the wheel's buttons.
    m_btnContinueCanvasGroup->SetAlpha(wheel ? 0 : 1);
    m_btnContinueCanvasGroup->SetInteractable(!wheel);
    m_btnContinueCanvasGroup->SetBlocksPointer(!wheel);
}

IRewardWindow& RewardWindow::SetShowFromLuckyWheel() {
    m_isOpenFromLuckyWheelScreen = true;
    ShowModeControls();
    return *this;
}

void RewardWindow::OnButtonClose() {
    if (m_isOpenFromLuckyWheelScreen) {
        m_rewardManager->ApplyRewardFromLuckyWheel();
        CloseWindow();
        return;
    }
    // The window stays open while rewards are pending: a press presents the next one, and the
    // first press that finds none pending closes.
    if (m_rewardManager->HasPendingRewards()) {
        m_rewardManager->TryContinueRewards();
        return;
    }
    CloseWindow();
}

void RewardWindow::OnBtnShowAds() {
    Rewarded().Watch(*this, "respin_wheel", [this] { LuckyWheelTryAgain(); });
}

void RewardWindow::LuckyWheelTryAgain() {
    // The prize on show is given up for the spin.
    m_rewardManager->DropRewardFromLuckyWheel();
    // Closes before the wheel is shown, and the spin is counted once the wheel's screen is up.
    CloseWindow();
    UI().Show<ILuckyWheelScreen>(/*instantly=*/true);
    Game::CoreHandle().LuckyWheel().OnSpinUsed();
}

void RewardWindow::CloseWindow() {
    m_rewardManager->GetChestVisualizationManager().CloseAllChests();
    m_rewardManager->GetRewardColumnsVisualizationManager().CloseHolder();
    UI().Hide<RewardWindow>(/*instantly=*/true);
}

} // namespace game
