#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_enums.h"
#include "game/meta/api/lucky_wheel.h"
#include "platform/rooms/types.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class AlertNotification;
class LoginData;
class SyncTimer;
class UITweenScale;

/// The wheel's button: ready for the premium spin or for one paid by an advertisement, else the time until the next.
class AdTimedLuckyWheel final : public Component {
public:
    void OnBtnClick();
    void OnSpinReady();
    void OnSpinTimerTick(WheelSpinType type, SyncTimer& timer);
    void UpdateAlertNotification(bool show);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OpenWheel();

    Ref<Button> m_btn;
    Ref<Label> m_txtTimer;
    Ref<GameObject> m_premSpinIndicator;
    Ref<GameObject> m_freeSpinIndicator;
    Ref<AlertNotification> m_luckyWheelAlert;
};

/// One chest that opens for free on a cooldown: after an advertisement when it is a simple chest, at once for a
/// premium player when it is a premium chest. Until then it counts down, and a premium chest leads a player without
/// premium to the subscription, one with premium to the shop's chests.
class AdTimedChest final : public Component {
public:
    void OnBtnOpenChest();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTimerTick(ERarityType rarity, const SyncTimer* timer);
    void UpdateState();
    void UpdateSimpleState();
    void UpdatePremiumState();
    void UpdateAdInfo();
    void OpenChest();

    ERarityType m_rarity = ERarityType::Common;
    Ref<Button> m_btnOpenChest;
    Ref<Label> m_txtTimer;
    Ref<Label> m_txtAdReadyOutput;
    Ref<Image> m_imageFilledProgressBar;
    Ref<GameObject> m_lockedState;
    Ref<GameObject> m_shadowPlaceholder;
    Ref<Label> m_txtPrice;
    Ref<AlertNotification> m_alertNotification;
    Ref<Button> m_btnAddMinutes;
};

/// The lobby's way to the lent character: available while no character is lent, else a countdown of the loan.
class GachaButton final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CheckStatus();
    void OnTimerEnded();
    void ShowRemaining(const SyncTimer& timer);
    void SetAvailable(bool available);
    void StopFollowingTimer();

    Ref<Button> m_btn;
    Ref<Label> m_txtTimer;
    Ref<GameObject> m_goBtnTitle;
    Ref<UITweenScale> m_tweenScale;
    Ref<AlertNotification> m_alertNotification;
    Ref<SyncTimer> m_timer;
};

/// A banner that counts down to the end of a booster, and goes once it has ended. Nothing starts a booster yet, so
/// the main menu's two banners leave at once.
class BoosterBannerDisplay final : public Component {
public:
    /// The moment, on the synchronised clock, at which the booster ends.
    void Init(Ticks endsAt) { m_timeStarted = endsAt; }

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    Ref<Label> m_txtBoosterTimer;
    Ticks m_timeStarted = 0;
};

/// "1:5:3" for an hour, five minutes and three seconds: unpadded, as the booster banner writes it.
std::string BoosterTimeText(Ticks remaining);

/// The badges of the daily reward, the daily tasks and the shop.
class MainMenuAlertController final : public Component {
public:
    void UpdateDailyRewardAlert();
    void UpdateDailyTasksAlert();
    /// On when a chest can be bought or opened for free.
    void UpdateShopAlert();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<AlertNotification> m_dailyRewardAlert;
    Ref<AlertNotification> m_dailyQuestsAlert;
    Ref<AlertNotification> m_shopButtonAlert;
};

/// The region of the connection; a click in the lobby lets the player change it.
class ServerInfoDisplay final : public Component {
public:
    void OnClick();
    void ShowRegion();
    /// The players online in the networking service, in decimal.
    void ShowCountOfPlayers();
    void ShowNotConnectedState();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    Sequence SubscribeWhenInitialized();
    void OnJoinedLobby();

    Ref<Label> m_regionLabel;
    Ref<Label> m_onlineCountLabel;
    Ref<Button> m_btn;
};

/// The buttons that link the guest profile to an account; they hide once one is linked.
class SignInDisplay final : public Component {
public:
    void OnBtnGoogleSignIn();
    void OnBtnSocialSignIn();
    void OnChangedLoginData(const LoginData& login);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> m_btnGoogleSignIn;
    Ref<Button> m_btnSocialSignIn;
    Ref<Button> m_btnAppleSignIn;
};

} // namespace game
