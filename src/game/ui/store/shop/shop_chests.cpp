/*
 * Shows the lobby shop's chests and opens them by ad, by free use or for currency. The group
 * creates a tile for each chest that has a picture, and the tile follows the free chest system,
 * both wallets and the ad loader to keep its labels, button and badge current. Free openings are
 * handled by the tile itself; a purchase goes up to the group through OnPurchaseEvent, which takes
 * the price or sends the player to the shortfall screen. Opened chests end up in the reward
 * window's queue. Subscriptions last from SetUp until the tile is disabled.
 */
#include "game/ui/store/shop/shop_chests.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/app/localization/localizer.h"
#include "game/core/extensions/extension_string.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/time/time_postfix_format.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/free_chests_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/alert_notification.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "game/ui/store/shop/shop_messages.h"
#include "game/ui/store/shop/shop_screen.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

IFreeChestsSystem& FreeChests() {
    return Game::CoreHandle().FreeChestsSystem();
}

// Null when the game runs without the ads module, so callers test the result before using it.
IRewarded* Rewarded() {
    return Game::CoreHandle().Has<IAdsModule>() ? &Game::CoreHandle().Ads().Rewarded() : nullptr;
}

// Without the ads module no ad is ever ready.
bool IsAdReady() {
    const IRewarded* rewarded = Rewarded();
    return rewarded && rewarded->IsReadyToShow();
}

void SetShown(const Ref<Label>& label, bool shown) {
    if (label)
        label->Object().SetActive(shown);
}

// The window is shown first, and the chest is then queued on that window's own reward manager.
void OpenChestInRewardWindow(ERarityType rarity) {
    UI().Show<IRewardWindow>(/*instantly=*/true).RewardManager().OpenChestQueue(rarity);
}

/// Back from the shortfall screen: the shop, on the chests, with its own way back.
void ReturnToChests() {
    IShopScreen& shop = UI().Show<IShopScreen>(/*instantly=*/true);
    shop.Bind(ShopGroup::Chest, {});
}

} // namespace

// The currency's sprite tag stands directly before the amount: a price of 50 in ruby starts with
// "<sprite name=ruby>", followed by the formatted 50.
std::string ChestPriceText(const LootBoxShopSettings& lootBox) {
    return fmt::format("<sprite name={}>{}", lootBox.priceInRuby ? "ruby" : "gold",
                       ExtensionString::ToMoneyString(lootBox.price));
}

// Serves both as an index into the tile's pictures and as the test for which chests are sold. It
// relies on the enum's order: values up to Legendary count as pictures, and a negative one would
// wrap to a huge index in the cast and yield nothing.
std::optional<std::size_t> ChestPictureIndex(ERarityType rarity) {
    // The calendar's chest of rarity Unknown and the Mythical rarity have no picture of their own.
    const auto index = static_cast<std::size_t>(rarity);
    return index <= static_cast<std::size_t>(ERarityType::Legendary) ? std::optional(index) : std::nullopt;
}

// ---- ShopChestView ----

void ShopChestView::Describe(Fields& fields) {
    fields.Required("imgBgView", m_imgBgView);
    fields.Required("imgViews", m_imgViews);
    fields.Required("btnOpen", m_btnOpen);
    fields.Required("btnInfo", m_btnInfo);
    fields.Required("nameLocaliz", m_nameLocaliz);
    fields.Required("txtPrice", m_txtPrice);
    fields.Required("bgSprites", m_bgSprites);
    fields.Required("txtTimer", m_txtTimer);
    fields.Required("txtUnlockAd", m_txtUnlockAd);
    fields.Required("txtUnlockPrem", m_txtUnlockPrem);
    fields.Optional("alertNotification", m_alertNotification);
}

void ShopChestView::OnCreate() {
    m_btnOpen->OnClickEvent.Add(this, &ShopChestView::OnBtnOpen);
    m_btnInfo->OnClickEvent.Add(this, &ShopChestView::OnBtnInfo);
}

// Keeps a pointer to the settings, so they must outlive the tile. Calls SetUp itself, because the
// enable that came before had no chest to work with.
ShopChestView& ShopChestView::Bind(const LootBoxShopSettings& lootBox) {
    m_lootBox = &lootBox;
    Object().SetName(std::string(EnumName(lootBox.rarity)));
    const std::optional<std::size_t> picture = ChestPictureIndex(lootBox.rarity);
    // There may be fewer backgrounds than rarities; the old sprite then stays.
    if (picture && *picture < m_bgSprites.size())
        m_imgBgView->SetSprite(m_bgSprites[*picture]);
    m_nameLocaliz->SetKey(lootBox.nameKey);
    m_txtPrice->SetText(ChestPriceText(lootBox));
    SetUp();
    // An empty picture equals no index, so a chest without one hides every view instead of showing
    // a wrong one.
    for (std::size_t i = 0; i < m_imgViews.size(); ++i)
        if (m_imgViews[i])
            m_imgViews[i]->SetActive(picture == i);
    return *this;
}

// Later enables set the tile up again, since disabling dropped its subscriptions and the state may
// have changed while it was hidden.
void ShopChestView::OnEnable() {
    // The first enable comes before the tile is bound.
    if (m_firstShow) {
        m_firstShow = false;
        return;
    }
    SetUp();
}

void ShopChestView::OnDisable() {
    if (!shop::Quitting())
        Unsubscribe();
}

// Removes by owner, so it also works when some of the subscriptions were not made.
void ShopChestView::Unsubscribe() {
    FreeChests().OnStateChangedEvent.RemoveAll(this);
    FreeChests().OnTimerTickEvent.RemoveAll(this);
    Profile().Gold.OnChangedEvent.RemoveAll(this);
    Profile().Ruby.OnChangedEvent.RemoveAll(this);
    if (IRewarded* rewarded = Rewarded()) {
        rewarded->OnLoadedEvent.RemoveAll(this);
        rewarded->OnShowedEvent.RemoveAll(this);
    }
}

// Can be run repeatedly: it drops the old subscriptions, picks the unlock label for the chest's
// type, subscribes again and draws the current state. An unbound tile is left alone.
void ShopChestView::SetUp() {
    if (!m_lootBox)
        return;
    // Without this, a second run would add each handler twice.
    Unsubscribe();
    const ERarityType rarity = m_lootBox->rarity;
    const FreeChestType type = FreeChests().GetChestType(rarity);
    // Both labels are hidden before one is chosen, so the label not in use can't stay visible from
    // an earlier binding.
    SetShown(m_txtUnlockAd, false);
    SetShown(m_txtUnlockPrem, false);
    m_txtUnlock = type == FreeChestType::Premium ? m_txtUnlockPrem : m_txtUnlockAd;
    FreeChests().OnStateChangedEvent.Add(this, [this](ERarityType changed) {
        if (m_lootBox && changed == m_lootBox->rarity)
            UpdateReadyState();
    });
    FreeChests().OnTimerTickEvent.Add(
        this, [this](ERarityType ticked, SyncTimer& timer) { OnChestTimerTick(ticked, &timer); });
    // The events report changes only, so the present state and the remaining time are drawn once
    // by hand.
    UpdateReadyState();
    OnChestTimerTick(rarity, FreeChests().GetChestTimer(rarity));
    // A premium chest is not unlocked by an ad, so ad loading doesn't concern it.
    if (type != FreeChestType::Premium)
        if (IRewarded* rewarded = Rewarded())
            rewarded->OnLoadedEvent.Add(this, [this] {
                if (m_lootBox && FreeChests().IsReady(m_lootBox->rarity))
                    UpdateUnlockText();
            });
    // A change in either wallet can alter whether the chest is affordable, and with it the badge.
    Profile().Gold.OnChangedEvent.Add(this, [this](const int&) { UpdateReadyState(); });
    Profile().Ruby.OnChangedEvent.Add(this, [this](const int&) { UpdateReadyState(); });
}

// Redraws the tile from the chest system, the profile and the wallets without storing a state of
// its own, so any event may call it in any order.
void ShopChestView::UpdateReadyState() {
    if (!m_lootBox)
        return;
    const ERarityType rarity = m_lootBox->rarity;
    switch (FreeChests().GetChestType(rarity)) {
    case FreeChestType::Simple: {
        const bool ready = FreeChests().IsReady(rarity);
        // A simple chest is not for sale: it shows its unlock text or its countdown, and its
        // button works only when it is ready.
        m_txtPrice->Object().SetActive(false);
        SetShown(m_txtTimer, !ready);
        SetShown(m_txtUnlock, ready);
        m_btnOpen->SetInteractable(ready);
        ShowBadge(ready);
        if (ready)
            UpdateUnlockText();
        break;
    }
    case FreeChestType::Premium:
        if (Profile().PremiumPurchased.Value()) {
            const bool ready = FreeChests().IsReady(rarity);
            SetShown(m_txtTimer, false);
            SetShown(m_txtUnlock, ready);
            if (ready && m_txtUnlock)
                m_txtUnlock->SetText(Translate("shop_buy"));
            // Price and unlock text replace each other: when the free opening is used up the price
            // returns, and the button stays live for buying.
            m_txtPrice->Object().SetActive(!ready);
            m_btnOpen->SetInteractable(true);
            ShowBadge(ready || CanAfford());
        } else {
            SetShown(m_txtTimer, false);
            SetShown(m_txtUnlock, false);
            m_txtPrice->Object().SetActive(true);
            m_btnOpen->SetInteractable(true);
            ShowBadge(CanAfford());
        }
        break;
    // A chest outside the free system keeps its price and button as they are; only the badge
    // follows the wallet.
    case FreeChestType::Unknown: ShowBadge(CanAfford()); break;
    }
}

// Tells a ready chest from a ready ad: the chest may be due while no ad is loaded, and the text
// then says so until the loader reports one.
void ShopChestView::UpdateUnlockText() {
    if (m_txtUnlock)
        m_txtUnlock->SetText("<sprite name=video_ads_blue>" + Translate(IsAdReady() ? "open" : "ad_not_ready"));
}

// Ticks arrive for every chest, so those of another rarity are dropped. The timer may be null when
// SetUp passes it straight from the chest system.
void ShopChestView::OnChestTimerTick(ERarityType rarity, SyncTimer* timer) {
    if (!timer || !m_lootBox || rarity != m_lootBox->rarity)
        return;
    m_txtTimer->SetPlainText(ExtensionTimeSpan::ToStringChronoFormat(timer->Remaining(), 2));
}

// Needs a bound tile. An exact match is enough: 500 in the wallet covers a price of 500, the same
// test the group applies when buying.
bool ShopChestView::CanAfford() const {
    const int wallet = m_lootBox->priceInRuby ? Profile().Ruby.Value() : Profile().Gold.Value();
    return wallet >= m_lootBox->price;
}

void ShopChestView::ShowBadge(bool show) {
    if (m_alertNotification)
        m_alertNotification->ShowNotificationAlert(show);
}

// For a simple chest the reward is tied to the ad's callback; if it isn't ready, or there is no
// ads module, the press does nothing. The tile itself takes no currency: buying is left to the
// group.
void ShopChestView::OnBtnOpen() {
    if (!m_lootBox)
        return;
    const ERarityType rarity = m_lootBox->rarity;
    const bool ready = FreeChests().IsReady(rarity);
    if (FreeChests().GetChestType(rarity) == FreeChestType::Simple) {
        if (IRewarded* rewarded = Rewarded(); ready && rewarded)
            rewarded->Watch(*this, "common_chest", [this] { OpenForFree(); });
        return;
    }
    if (ready)
        OpenForFree();
    else
        OnPurchaseEvent(*this);
}

// Needs a bound tile. The free use is recorded before the window opens, so the chest is already
// spent when its rewards are presented.
void ShopChestView::OpenForFree() {
    const ERarityType rarity = m_lootBox->rarity;
    FreeChests().OnFreeOpenUsed(rarity);
    OpenChestInRewardWindow(rarity);
}

void ShopChestView::OnBtnInfo() {
    if (m_lootBox)
        UI().Show<ChestInfoWindow>(/*instantly=*/true).Bind(m_lootBox->rarity);
}

// ---- ShopChestGroupView ----

void ShopChestGroupView::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
}

// Runs once per group; the tiles then point into the config's loot boxes.
void ShopChestGroupView::OnStart() {
    for (const LootBoxShopSettings& lootBox : Game::Config().lootBoxesConfig->lootBoxes) {
        // The calendar's chest is not sold.
        if (!ChestPictureIndex(lootBox.rarity))
            continue;
        if (ShopChestView* view = m_pool->Get<ShopChestView>()) {
            view->Bind(lootBox);
            view->OnPurchaseEvent.Add(this, &ShopChestGroupView::OnPurchase);
        }
    }
}

// Pays before opening. With 500 in the wallet and a price of 300, 200 is stored and the chest is
// queued; with 200 nothing is taken and the shortfall screen opens.
void ShopChestGroupView::OnPurchase(ShopChestView& view) {
    const LootBoxShopSettings* lootBox = view.LootBox();
    if (!lootBox)
        return;
    // Bound by reference, since a copy would leave the profile's balance untouched.
    auto& wallet = lootBox->priceInRuby ? Profile().Ruby : Profile().Gold;
    if (wallet.Value() >= lootBox->price) {
        wallet.Set(wallet.Value() - lootBox->price);
        OpenChestInRewardWindow(lootBox->rarity);
        return;
    }
    // Receives the currency that was short, along with the way back to the chests.
    UI().Show<INotEnoughCurrencyScreen>(/*instantly=*/true)
        .Bind(ReturnToChests, lootBox->priceInRuby ? ShopGroup::Ruby : ShopGroup::Gold);
}

// ---- ChestInfoWindow ----

void ChestInfoWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("infoBg", m_infoBg);
    fields.Required("txtName", m_txtName);
    fields.Required("txtReward", m_txtReward);
    fields.Required("txtGoldAmount", m_txtGoldAmount);
    fields.Required("txtRubyAmount", m_txtRubyAmount);
    fields.Required("txtCardsAmount", m_txtCardsAmount);
    fields.Optional("commonBgSprite", m_commonBgSprite);
    fields.Optional("rareBgSprite", m_rareBgSprite);
    fields.Optional("epicBgSprite", m_epicBgSprite);
    fields.Optional("legendBgSprite", m_legendBgSprite);
}

void ChestInfoWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [] { UI().Hide<ChestInfoWindow>(/*instantly=*/false); });
}

// For a rarity without settings the texts stay as they were, while the background is still
// replaced.
ChestInfoWindow& ChestInfoWindow::Bind(ERarityType chestRarity) {
    if (const LootBoxShopSettings* settings = Game::Config().lootBoxesConfig->TryGetByRarity(chestRarity)) {
        const LootBoxRewardSettings& reward = settings->reward;
        m_txtName->SetPlainText(Translate(settings->nameKey));
        m_txtReward->SetPlainText(Translate("possible_reward"));
        // Shown as a range from the base to the maximum: 100 and 250 read "100 - 250".
        m_txtGoldAmount->SetPlainText(fmt::format("{} - {}", reward.gold, reward.MaxGold()));
        m_txtRubyAmount->SetPlainText(fmt::format("{} - {}", reward.ruby, reward.MaxRuby()));
        m_txtCardsAmount->SetPlainText(std::to_string(reward.TotalPacks()));
    }
    m_infoBg->SetSprite(GetBgInfoSprite(chestRarity));
    return *this;
}

// Null for a rarity without a background of its own, and also where an optional sprite was not
// supplied.
const Sprite* ChestInfoWindow::GetBgInfoSprite(ERarityType chestRarity) const {
    switch (chestRarity) {
    case ERarityType::Common: return m_commonBgSprite;
    case ERarityType::Rare: return m_rareBgSprite;
    case ERarityType::Epic: return m_epicBgSprite;
    case ERarityType::Legendary: return m_legendBgSprite;
    default: return nullptr;
    }
}

} // namespace game
