#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/rewards/reward_manager.h"

namespace game {

/// The pop-up in which every reward of the lobby is presented; it hides the screen below while it is open, and the
/// back key never closes it. On the wheel's prize it offers collect and try again instead of continue.
class RewardWindow final : public WindowBase, public IRewardWindow, public IAsHideScreens, public IReactive {
public:
    game::RewardManager& Manager() const { return *m_rewardManager; }
    IRewardManager& RewardManager() override { return *m_rewardManager; }
    bool IsShowFromLuckyWheel() const { return m_isOpenFromLuckyWheelScreen; }

    IRewardWindow& SetShowFromLuckyWheel() override;
    void OnShowPurchasedItem(const ItemConfig& item) override { m_rewardManager->ShowPurchasedItem(item); }
    /// Collects the wheel's prize; otherwise presents the next queued reward, or closes.
    void OnButtonClose();
    void OnBtnShowAds();
    void LuckyWheelTryAgain();
    void CloseWindow() override;
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void ShowModeControls();

    Ref<game::RewardManager> m_rewardManager;
    Ref<Button> m_btnClose;
    Ref<Button> m_btnLuckyWheelCollect;
    Ref<Button> m_btnLuckyWheelTryAgain;
    Ref<CanvasGroup> m_btnContinueCanvasGroup;
    Ref<Button> m_btnContinue;
    bool m_isOpenFromLuckyWheelScreen = false;
};

} // namespace game
