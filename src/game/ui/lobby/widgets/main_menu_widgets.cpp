/*
 * Drives the main menu's widgets: the wheel button, the timed chests, the character loan button,
 * the booster banner, the alert badges, the connection's region and the sign-in buttons. The game
 * state stays in the systems behind Game::CoreHandle(), Profile() and Net(); the widgets keep
 * mostly references to their controls. Most of them draw the current state when enabled, subscribe
 * to the events that report later changes, and redraw from the system. Clicks ask the system again
 * before they open a screen or start an advertisement. Handlers added by hand in OnEnable are
 * removed in OnDisable, unless the game is already shutting down.
 */
#include "game/ui/lobby/widgets/main_menu_widgets.h"

#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/backend/api/analytics.h"
#include "game/backend/sign_in_managers.h"
#include "game/core/time/sync_timer.h"
#include "game/core/time/time_postfix_format.h"
#include "game/core/time/time_provider.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/free_chests_system.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/store.h"
#include "game/multiplayer/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/alert_notification.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr std::string_view k_luckyWheelPlacement = "lucky_wheel";
constexpr std::string_view k_freeChestPlacement = "common_chest";

IRewarded& Rewarded() {
    return Game::CoreHandle().Ads().Rewarded();
}

IFreeChestsSystem& FreeChests() {
    return Game::CoreHandle().FreeChestsSystem();
}

ILuckyWheelManager& Wheel() {
    return Game::CoreHandle().LuckyWheel();
}

// OnDisable can run while the game is being torn down, when the core handle may be gone. Each
// OnDisable here asks this before it reaches for a system to unsubscribe.
bool Quitting() {
    return !Game::HasCoreHandle() || World::Get().IsQuitting();
}

// Alerts are optional fields, so a missing one is skipped here and callers need no test of their
// own.
void ShowAlert(const Ref<AlertNotification>& alert, bool show) {
    if (alert)
        alert->ShowNotificationAlert(show);
}

// Unlike ShowAlert, this does not test for null, so pass it only labels that Describe marks as
// required.
void SetShown(const Ref<Label>& label, bool shown) {
    label->Object().SetActive(shown);
}

} // namespace

// Here and in the other widgets, required fields are used without a null test, while optional ones
// are tested at each use. Turning a required field into an optional one means adding those tests.
void AdTimedLuckyWheel::Describe(Fields& fields) {
    fields.Required("btn", m_btn);
    fields.Required("txtTimer", m_txtTimer);
    fields.Required("premSpinIndicator", m_premSpinIndicator);
    fields.Required("freeSpinIndicator", m_freeSpinIndicator);
    fields.Optional("luckyWheelAlert", m_luckyWheelAlert);
}

void AdTimedLuckyWheel::OnCreate() {
    m_btn->OnClickEvent.Add(this, &AdTimedLuckyWheel::OnBtnClick);
}

void AdTimedLuckyWheel::OnEnable() {
    // Added by hand, so OnDisable has to remove it; the two WhileEnabled subscriptions below need
    // no removal there.
    Rewarded().OnLoadedEvent.Add(this, &AdTimedLuckyWheel::OnSpinReady);
    WhileEnabled(Wheel().OnTimerTickEvent, &AdTimedLuckyWheel::OnSpinTimerTick);
    WhileEnabled(Wheel().OnReadyEvent, [this](WheelSpinType, bool) { OnSpinReady(); });
    // This has to come before the tick below: it decides whether the timer label is visible, and
    // OnSpinTimerTick ignores ticks while the label is hidden.
    OnSpinReady();
    // Writes the remaining time now, so the label does not show old text until the next tick.
    if (const SyncTimer* timer = Wheel().GetTimer(WheelSpinType::Ad); timer && timer->IsOn())
        OnSpinTimerTick(WheelSpinType::Ad, *Wheel().GetTimer(WheelSpinType::Ad));
}

void AdTimedLuckyWheel::OnDisable() {
    if (Quitting())
        return;
    Rewarded().OnLoadedEvent.RemoveAll(this);
    Rewarded().OnShowedEvent.RemoveAll(this);
}

// Puts the button into the waiting state first, then opens it up if a spin is ready, so nothing is
// left over from the previous state. The premium spin is tested first and lights both indicators;
// the advertisement spin lights only the free one.
void AdTimedLuckyWheel::OnSpinReady() {
    m_btn->SetInteractable(false);
    m_txtTimer->Object().SetActive(true);
    m_premSpinIndicator->SetActive(false);
    m_freeSpinIndicator->SetActive(false);
    if (Wheel().IsSpinReady(WheelSpinType::Prem)) {
        m_txtTimer->Object().SetActive(false);
        m_premSpinIndicator->SetActive(true);
        m_freeSpinIndicator->SetActive(true);
        m_btn->SetInteractable(true);
        UpdateAlertNotification(true);
    } else if (Wheel().IsSpinReady(WheelSpinType::Ad)) {
        m_txtTimer->Object().SetActive(false);
        m_freeSpinIndicator->SetActive(true);
        m_btn->SetInteractable(true);
        UpdateAlertNotification(true);
    } else {
        UpdateAlertNotification(false);
    }
}

// The label counts down to the advertisement spin, so premium ticks are dropped. A hidden label
// means a spin is ready and there is no time to write.
void AdTimedLuckyWheel::OnSpinTimerTick(WheelSpinType type, SyncTimer& timer) {
    if (type == WheelSpinType::Prem || !m_txtTimer->Object().IsActiveSelf())
        return;
    m_txtTimer->SetPlainText(ExtensionTimeSpan::ToStringChronoFormat(timer.Remaining(), 2));
}

void AdTimedLuckyWheel::OnBtnClick() {
    if (!Rewarded().IsReadyToShow())
        return;
    // Same order as in OnSpinReady: with both spins ready, the click uses the premium one and
    // opens the wheel without an advertisement.
    if (Wheel().IsSpinReady(WheelSpinType::Prem)) {
        OpenWheel();
    } else if (Wheel().IsSpinReady(WheelSpinType::Ad)) {
        // The wheel opens, and the spin is spent, only from the callback handed to Watch, not on
        // the click itself.
        Rewarded().Watch(*this, std::string(k_luckyWheelPlacement), [this] { OpenWheel(); });
    }
}

void AdTimedLuckyWheel::OpenWheel() {
    // The spin is spent here, once; the wheel does not report it again.
    UI().Show<ILuckyWheelScreen>(/*instantly=*/true);
    Wheel().OnSpinUsed();
}

void AdTimedLuckyWheel::UpdateAlertNotification(bool show) {
    ShowAlert(m_luckyWheelAlert, show);
}

// ---------------------------------------------------------------------------------------------------------------------

void AdTimedChest::Describe(Fields& fields) {
    // The rarity comes from the described fields and picks the chest that every query and event
    // filter below refers to, so one class serves several chests.
    fields.Required("rarity", m_rarity);
    fields.Required("btnOpenChest", m_btnOpenChest);
    fields.Required("txtTimer", m_txtTimer);
    fields.Required("txtAdReadyOutput", m_txtAdReadyOutput);
    fields.Required("imageFilledProgressBar", m_imageFilledProgressBar);
    fields.Required("lockedState", m_lockedState);
    fields.Optional("shadowPlaceholder", m_shadowPlaceholder);
    fields.Required("txtPrice", m_txtPrice);
    fields.Optional("alertNotification", m_alertNotification);
    fields.Optional("btnAddMinutes", m_btnAddMinutes);
}

void AdTimedChest::OnCreate() {
    m_btnOpenChest->OnClickEvent.Add(this, &AdTimedChest::OnBtnOpenChest);
    if (m_btnAddMinutes)
        m_btnAddMinutes->Object().SetActive(false);
}

void AdTimedChest::OnEnable() {
    UpdateState();
    // The event is raised for chests of any rarity; only this widget's own chest leads to a
    // redraw.
    WhileEnabled(FreeChests().OnStateChangedEvent, [this](ERarityType rarity) {
        if (rarity == m_rarity)
            UpdateState();
    });
    // The event hands over a reference, but OnTimerTick takes a pointer because it is also called
    // with the result of GetChestTimer, which is allowed to be null.
    WhileEnabled(FreeChests().OnTimerTickEvent,
                 [this](ERarityType rarity, SyncTimer& timer) { OnTimerTick(rarity, &timer); });
    OnTimerTick(m_rarity, FreeChests().GetChestTimer(m_rarity));
    // A premium chest hides the advertisement label, so it has no use for news of a loaded
    // advertisement. For the others the text is refreshed only while the chest is ready, since a
    // locked one does not show it.
    if (FreeChests().GetChestType(m_rarity) != FreeChestType::Premium)
        Rewarded().OnLoadedEvent.Add(this, [this] {
            if (FreeChests().IsReady(m_rarity))
                UpdateAdInfo();
        });
    // The store learns late whether premium was bought, and a premium chest follows it.
    Game::CoreHandle().Store().OnInitializeEvent.Add(this, &AdTimedChest::UpdateState);
}

void AdTimedChest::OnDisable() {
    if (Quitting())
        return;
    Rewarded().OnLoadedEvent.RemoveAll(this);
    Rewarded().OnShowedEvent.RemoveAll(this);
    Game::CoreHandle().Store().OnInitializeEvent.RemoveAll(this);
}

// Serves both the tick event and the first draw in OnEnable. Ticks of other chests and a missing
// timer leave the bar and the label as they were.
void AdTimedChest::OnTimerTick(ERarityType rarity, const SyncTimer* timer) {
    if (rarity != m_rarity || !timer)
        return;
    const float cooldown = FreeChests().GetChestCooldown(m_rarity);
    const float remaining = static_cast<float>(ToSeconds(timer->Remaining()));
    // The bar fills as the wait runs out: with a cooldown of 600 seconds and 150 remaining it
    // stands at 1 - 0.25 = 0.75. A remaining time longer than the cooldown is clamped and gives 0,
    // and a cooldown of zero gives a full bar instead of a division by zero.
    m_imageFilledProgressBar->SetFillAmount(cooldown > 0 ? 1 - Clamp01(remaining / cooldown) : 1);
    m_txtTimer->SetPlainText(ExtensionTimeSpan::ToStringChronoFormat(timer->Remaining(), 2, ":"));
}

// The type is asked for on each update rather than stored, so a change of type is followed at the
// next one. An unknown type leaves the widget as it is.
void AdTimedChest::UpdateState() {
    switch (FreeChests().GetChestType(m_rarity)) {
    case FreeChestType::Simple: UpdateSimpleState(); break;
    case FreeChestType::Premium: UpdatePremiumState(); break;
    case FreeChestType::Unknown: break;
    }
}

// Readiness alone decides this state: the lock is shown exactly when the ready text, the button
// and the alert are off.
void AdTimedChest::UpdateSimpleState() {
    const bool ready = FreeChests().IsReady(m_rarity);
    SetShown(m_txtPrice, false);
    m_lockedState->SetActive(!ready);
    SetShown(m_txtAdReadyOutput, ready);
    m_btnOpenChest->SetInteractable(ready);
    ShowAlert(m_alertNotification, ready);
    if (ready) {
        UpdateAdInfo();
        m_imageFilledProgressBar->SetFillAmount(0);
    }
}

// The button stays clickable in every premium case, because OnBtnOpenChest has a destination for
// each: the chest itself, the shop or the premium window. Without premium, the chest is shown
// unlocked with the buy text and an alert, whatever its timer says.
void AdTimedChest::UpdatePremiumState() {
    m_txtPrice->SetText(Translate("shop_buy"));
    SetShown(m_txtAdReadyOutput, false);
    m_btnOpenChest->SetInteractable(true);
    if (!Profile().PremiumPurchased.Value()) {
        m_lockedState->SetActive(false);
        SetShown(m_txtPrice, true);
        ShowAlert(m_alertNotification, true);
        return;
    }
    // From here on the player has premium, and the lock and the buy text follow the cooldown.
    const bool ready = FreeChests().IsReady(m_rarity);
    m_lockedState->SetActive(!ready);
    SetShown(m_txtPrice, ready);
    ShowAlert(m_alertNotification, ready);
    if (ready)
        m_imageFilledProgressBar->SetFillAmount(0);
}

void AdTimedChest::UpdateAdInfo() {
    m_txtAdReadyOutput->SetText("<sprite name=ad_ico> " + Translate("open"));
    if (m_shadowPlaceholder) {
        const SyncTimer* timer = FreeChests().GetChestTimer(m_rarity);
        // The placeholder covers one case: the chest's timer exists and has stopped, but no
        // advertisement is ready to show. While the timer runs, or when there is none, it stays
        // off.
        m_shadowPlaceholder->SetActive(timer && !timer->IsOn() && !Rewarded().IsReadyToShow());
    }
}

// Readiness is asked for again at the click instead of being read from the button. A simple chest
// that is not ready does nothing; a premium one always leads somewhere.
void AdTimedChest::OnBtnOpenChest() {
    const bool ready = FreeChests().IsReady(m_rarity);
    switch (FreeChests().GetChestType(m_rarity)) {
    case FreeChestType::Simple:
        if (ready)
            Rewarded().Watch(*this, std::string(k_freeChestPlacement), [this] { OpenChest(); });
        break;
    case FreeChestType::Premium:
        if (ready)
            OpenChest();
        else if (Profile().PremiumPurchased.Value())
            UI().Show<IShopScreen>(/*instantly=*/true).Bind(ShopGroup::Chest, {});
        else
            UI().Show<IPremiumWindow>(/*instantly=*/true).Bind("epic_chest");
        break;
    case FreeChestType::Unknown: break;
    }
}

void AdTimedChest::OpenChest() {
    // The free opening is marked as used before the reward window is shown. For a simple chest
    // this runs only from the callback given to Watch.
    FreeChests().OnFreeOpenUsed(m_rarity);
    UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(m_rarity);
    UpdateAdInfo();
}

// ---------------------------------------------------------------------------------------------------------------------

void GachaButton::Describe(Fields& fields) {
    fields.Required("btn", m_btn);
    fields.Required("txtTimer", m_txtTimer);
    fields.Required("goBtnTitle", m_goBtnTitle);
    fields.Optional("tweenScale", m_tweenScale);
    fields.Optional("alertNotification", m_alertNotification);
}

// The events pass a string that is not needed here, so the lambdas drop it. CheckStatus then
// covers a timer that was already running before the button was enabled.
void GachaButton::OnEnable() {
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    gacha.OnTimerStarted.Add(this, [this](const std::string&) { CheckStatus(); });
    gacha.OnTimerEnded.Add(this, [this](const std::string&) { OnTimerEnded(); });
    CheckStatus();
}

void GachaButton::OnDisable() {
    if (Quitting())
        return;
    Game::CoreHandle().CharacterGacha().OnTimerStarted.RemoveAll(this);
    Game::CoreHandle().CharacterGacha().OnTimerEnded.RemoveAll(this);
    StopFollowingTimer();
}

// Brings the button in line with the gacha: available without an active timer, otherwise locked
// and following that timer second by second.
void GachaButton::CheckStatus() {
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    if (!gacha.HasActiveTimer())
        return SetAvailable(true);
    SetAvailable(false);
    // Lets go of the timer followed so far, so that a repeated start does not subscribe twice and
    // an old timer no longer writes to the label.
    StopFollowingTimer();
    m_timer = &gacha.CharacterTimer();
    // Shows the time at once; the tick event alone would leave the old text in place until the
    // next second.
    ShowRemaining(*m_timer);
    m_timer->OnTickSecondEvent.Add(this, &GachaButton::ShowRemaining);
}

void GachaButton::OnTimerEnded() {
    StopFollowingTimer();
    SetAvailable(true);
}

void GachaButton::ShowRemaining(const SyncTimer& timer) {
    m_txtTimer->SetPlainText(ExtensionTimeSpan::ToStringChronoFormat(timer.Remaining(), 2));
}

// The countdown and the title take turns: exactly one of them is active. Clicking, the scale tween
// and the alert go along with the title.
void GachaButton::SetAvailable(bool available) {
    m_txtTimer->Object().SetActive(!available);
    m_goBtnTitle->SetActive(available);
    m_btn->SetInteractable(available);
    if (m_tweenScale)
        m_tweenScale->SetEnabled(available);
    // Resets the scale after the tween has been switched, so a button that stops pulsing is not
    // left at an in-between size.
    m_btn->Object().SetLocalScale({1, 1, 1});
    ShowAlert(m_alertNotification, available);
}

// Can be called with no timer followed: the pointer is cleared at the end, so a second call has
// nothing to unsubscribe from.
void GachaButton::StopFollowingTimer() {
    if (m_timer)
        m_timer->OnTickSecondEvent.RemoveAll(this);
    m_timer = nullptr;
}

void BoosterBannerDisplay::Describe(Fields& fields) {
    fields.Required("txtBoosterTimer", m_txtBoosterTimer);
}

void BoosterBannerDisplay::FrameStep() {
    // The time left is worked out anew each frame from the stored end and the synchronised clock,
    // so no error builds up. Until Init is called the end is 0, which gives a negative remainder
    // and hides the banner. A remainder of exactly 0 is still shown.
    const Ticks remaining = m_timeStarted - Game::CoreHandle().NtpTimeProvider().Now();
    if (remaining < 0) {
        Object().SetActive(false);
        return;
    }
    m_txtBoosterTimer->SetPlainText(BoosterTimeText(remaining));
}

std::string BoosterTimeText(Ticks remaining) {
    // Integer division drops the started second. For 45296 seconds, the hours are 12, the 2096
    // left over give 34 minutes, and the seconds are 56: "12:34:56". Hours do not wrap into days,
    // so 90000 seconds become "25:0:0".
    const int64_t seconds = remaining / k_ticksPerSecond;
    constexpr int64_t k_secondsPerHour = 3600;
    constexpr int64_t k_secondsPerMinute = 60;
    return fmt::format("{}:{}:{}", seconds / k_secondsPerHour, seconds % k_secondsPerHour / k_secondsPerMinute,
                       seconds % k_secondsPerMinute);
}

void MainMenuAlertController::Describe(Fields& fields) {
    fields.Optional("dailyRewardAlert", m_dailyRewardAlert);
    fields.Optional("dailyQuestsAlert", m_dailyQuestsAlert);
    fields.Optional("shopButtonAlert", m_shopButtonAlert);
}

void MainMenuAlertController::OnEnable() {
    Game::CoreHandle().DailyRewardSystem().OnChangedListOfRewardEvent.Add(
        this, &MainMenuAlertController::UpdateDailyRewardAlert);
    // The daily tasks system may be absent, so its presence is tested here, in OnDisable and in
    // UpdateDailyTasksAlert before it is used.
    if (Game::CoreHandle().Has<IDailyTasksSystem>())
        Game::CoreHandle().DailyTasksSystem().OnChangedListOfTasksEvent.Add(
            this, &MainMenuAlertController::UpdateDailyTasksAlert);
    // Gold is followed through WhileEnabled and so has no line in OnDisable; the ruby and chest
    // handlers below are added by hand and must be removed there.
    WhileEnabled(Profile().Gold.OnChangedEvent, [this](const int&) { UpdateShopAlert(); });
    Profile().Ruby.OnChangedEvent.Add(this, [this](const int&) { UpdateShopAlert(); });
    Game::CoreHandle().FreeChestsSystem().OnStateChangedEvent.Add(this, [this](ERarityType) { UpdateShopAlert(); });
    // The events report only later changes, so each badge is drawn once now.
    UpdateDailyRewardAlert();
    UpdateDailyTasksAlert();
    UpdateShopAlert();
}

void MainMenuAlertController::OnDisable() {
    if (Quitting())
        return;
    Game::CoreHandle().DailyRewardSystem().OnChangedListOfRewardEvent.RemoveAll(this);
    if (Game::CoreHandle().Has<IDailyTasksSystem>())
        Game::CoreHandle().DailyTasksSystem().OnChangedListOfTasksEvent.RemoveAll(this);
    Profile().Ruby.OnChangedEvent.RemoveAll(this);
    Game::CoreHandle().FreeChestsSystem().OnStateChangedEvent.RemoveAll(this);
}

void MainMenuAlertController::UpdateDailyRewardAlert() {
    ShowAlert(m_dailyRewardAlert, Game::CoreHandle().DailyRewardSystem().HasUnclaimedRewardToday());
}

void MainMenuAlertController::UpdateDailyTasksAlert() {
    ShowAlert(m_dailyQuestsAlert, Game::CoreHandle().Has<IDailyTasksSystem>() &&
                                      Game::CoreHandle().DailyTasksSystem().IsDailyTasksAlertNeeded());
}

// Looks for one reason to show the badge and stops at the first: a paid chest the player can
// afford, then a free opening that is ready. The badge goes off only when both passes find
// nothing.
void MainMenuAlertController::UpdateShopAlert() {
    if (!m_shopButtonAlert)
        return;
    // Only the chests on sale count: the calendar's card packs are kept under another rarity.
    const auto onSale = [](const LootBoxShopSettings& chest) {
        // Both ends are included. The test relies on the order of the enum's values, so a new
        // rarity placed between the two would count as on sale.
        return chest.rarity >= ERarityType::Common && chest.rarity <= ERarityType::Legendary;
    };
    const auto& chests = Game::Config().lootBoxesConfig->lootBoxes;
    for (const LootBoxShopSettings& chest : chests) {
        // Free chests are left to the second pass, where readiness matters instead of price.
        if (!onSale(chest) || chest.IsFree())
            continue;
        const int balance = chest.priceInRuby ? Profile().Ruby.Value() : Profile().Gold.Value();
        // An exact balance is enough: 500 gold lights the badge for a chest that costs 500 gold.
        // Rubies are compared only with prices in rubies.
        if (balance >= chest.price) {
            m_shopButtonAlert->ShowNotificationAlert(true);
            return;
        }
    }
    for (const LootBoxShopSettings& chest : chests) {
        // A chest that also has a price can qualify here through its daily free opening for
        // premium. The rarity test comes first, so the free chest system is not asked about
        // rarities that are not on sale.
        if (onSale(chest) && (chest.IsFree() || chest.freeEachDayForPremium) &&
            Game::CoreHandle().FreeChestsSystem().IsReady(chest.rarity)) {
            m_shopButtonAlert->ShowNotificationAlert(true);
            return;
        }
    }
    m_shopButtonAlert->ShowNotificationAlert(false);
}

// ---------------------------------------------------------------------------------------------------------------------

void ServerInfoDisplay::Describe(Fields& fields) {
    fields.Required("regionLabel", m_regionLabel);
    fields.Optional("onlineCountLabel", m_onlineCountLabel);
    fields.Optional("btn", m_btn);
}

void ServerInfoDisplay::OnCreate() {
    if (m_btn)
        m_btn->OnClickEvent.Add(this, &ServerInfoDisplay::OnClick);
    // The connection may not be ready when the widget is created, so the subscriptions wait in a
    // sequence instead of being made here.
    Start(SubscribeWhenInitialized());
}

Sequence ServerInfoDisplay::SubscribeWhenInitialized() {
    // Looks again each frame until the controller exists and is initialised. The order of the
    // tests matters: Connection() is asked for only once Has has confirmed it.
    while (!Game::CoreHandle().Has<IConnectionController>() || !Game::CoreHandle().Connection().Initialized())
        co_await NextFrame();
    NetEvents().OnDisconnectedEvent.Add(this, [this](DisconnectCause) { ShowNotConnectedState(); });
    NetEvents().OnConnectedEvent.Add(this, &ServerInfoDisplay::ShowRegion);
    NetEvents().OnJoinedLobbyEvent.Add(this, &ServerInfoDisplay::OnJoinedLobby);
    // The connection may have come up before the handlers were added, in which case its event has
    // passed and the region is drawn here.
    if (Net().IsConnected())
        ShowRegion();
    if (m_onlineCountLabel)
        ShowCountOfPlayers();
}

// A lost connection leaves "-" in place of the count; back in the lobby, it is counted again.
void ServerInfoDisplay::OnJoinedLobby() {
    ShowRegion();
    if (m_onlineCountLabel)
        ShowCountOfPlayers();
}

// Can run before the sequence has finished waiting, so it makes the same tests itself; Net() is
// reached only after they pass. Until then, the labels show "-".
void ServerInfoDisplay::OnEnable() {
    if (Game::CoreHandle().Has<IConnectionController>() && Game::CoreHandle().Connection().Initialized() &&
        Net().IsConnected())
        ShowRegion();
    else
        ShowNotConnectedState();
}

void ServerInfoDisplay::ShowRegion() {
    m_regionLabel->SetPlainText(Net().RegionCode());
}

void ServerInfoDisplay::ShowCountOfPlayers() {
    m_onlineCountLabel->SetPlainText(std::to_string(Net().Statistics().Players()));
}

void ServerInfoDisplay::ShowNotConnectedState() {
    m_regionLabel->SetPlainText("-");
    if (m_onlineCountLabel)
        m_onlineCountLabel->SetPlainText("-");
}

// Clicks outside the lobby are ignored, so the region screen opens only from there.
void ServerInfoDisplay::OnClick() {
    if (Net().InLobby())
        UI().Show<IChangeRegionScreen>(/*instantly=*/true).Bind(/*openedFromSettings=*/false);
}

// ---------------------------------------------------------------------------------------------------------------------

void SignInDisplay::Describe(Fields& fields) {
    fields.Required("btnGoogleSignIn", m_btnGoogleSignIn);
    fields.Optional("btnSocialSignIn", m_btnSocialSignIn);
    fields.Optional("btnAppleSignIn", m_btnAppleSignIn);
}

void SignInDisplay::OnCreate() {
    // OnChangedLoginData does not touch the Apple button, so it stays hidden whatever the login.
    if (m_btnAppleSignIn)
        m_btnAppleSignIn->Object().SetActive(false);
    m_btnGoogleSignIn->OnClickEvent.Add(this, &SignInDisplay::OnBtnGoogleSignIn);
    if (m_btnSocialSignIn)
        m_btnSocialSignIn->OnClickEvent.Add(this, &SignInDisplay::OnBtnSocialSignIn);
}

void SignInDisplay::OnEnable() {
    LoginData& login = Game::CoreHandle().Session().LoginData;
    // Draws from the current data first, which also catches a link made while the widget was
    // disabled.
    OnChangedLoginData(login);
    login.OnChangedLoginDataEvent.Add(this, &SignInDisplay::OnChangedLoginData);
}

void SignInDisplay::OnDisable() {
    if (!Quitting())
        Game::CoreHandle().Session().LoginData.OnChangedLoginDataEvent.RemoveAll(this);
}

// Serves both the first draw and the change event. The buttons show only while no platform is
// linked, and come back if the platform returns to None.
void SignInDisplay::OnChangedLoginData(const LoginData& login) {
    const bool unlinked = login.Platform() == LoginPlatform::None;
    m_btnGoogleSignIn->Object().SetActive(unlinked);
    if (m_btnSocialSignIn)
        m_btnSocialSignIn->Object().SetActive(unlinked);
}

void SignInDisplay::OnBtnGoogleSignIn() {
    // The sign-in lives on an object of its own, which it removes when the attempt ends.
    GameObject& attempt = GameObject::Create("GoogleSignInManager");
    attempt.FindOrAdd<GoogleSignInManager>().SignIn();
}

void SignInDisplay::OnBtnSocialSignIn() {
    // The social network has no sign-in on a desktop; its button does nothing until its kit is there.
    if (!SocialSdkInit::Instance())
        return;
    LogInfo("The social network's sign-in is not available here");
}

} // namespace game
