#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "game/meta/api/loot_box_reward_data.h"

namespace platform {
class Sprite;
}

// The general and the store's windows, as the code below the UI shows them.

namespace game {

struct Friend;
struct Offer;

/// Presents and credits the lobby's rewards, one presentation at a time. Each entry point credits what it shows.
class IRewardManager {
public:
    virtual ~IRewardManager() = default;
    /// Rolls, credits and opens one chest of that rarity.
    virtual void OpenChestQueue(ERarityType chestRarity) = 0;
    /// Credits them all and presents them in turn.
    virtual void ShowRewards(std::span<const LootBoxRewardData> rewards) = 0;
    virtual void ShowSingleGold(const LootBoxRewardData& reward) = 0;
    virtual void ShowSingleRuby(const LootBoxRewardData& reward) = 0;
    virtual void ShowSingleCard(const LootBoxRewardData& reward) = 0;
    /// Shows a currency prize of the wheel, credited when the player collects it.
    virtual void ShowSingleRewardFromLuckyWheel(const LootBoxRewardData& reward) = 0;
    /// Presents an item that has been bought; the caller has granted it.
    virtual void ShowPurchasedItem(const ItemConfig& item) = 0;
    virtual bool HasPendingRewards() const = 0;
    virtual void TryContinueRewards() = 0;
};

/// The pop-up that every reward of the lobby is presented in. Show it through the UI manager, then call its manager.
class IRewardWindow {
public:
    virtual ~IRewardWindow() = default;
    virtual IRewardManager& RewardManager() = 0;
    /// Switches to the wheel's layout, with collect and try again.
    virtual IRewardWindow& SetShowFromLuckyWheel() = 0;
    virtual void OnShowPurchasedItem(const ItemConfig& item) = 0;
    virtual void CloseWindow() = 0;
};

/// Asks whether to buy a collection item. On yes it charges the price after the card discount, grants the item, runs
/// `purchaseCompleted`, opens the item's collection screen and presents the item; on no it closes and charges nothing.
class IConfirmPurchasedWindow {
public:
    virtual ~IConfirmPurchasedWindow() = default;
    virtual void Bind(const ItemConfig& item, std::function<void()> purchaseCompleted) = 0;
};

/// A text that the player closes.
class IDialogWindow {
public:
    virtual ~IDialogWindow() = default;
    virtual void Bind(std::string_view text) = 0;
    virtual void Bind(std::string_view title, std::string_view text) = 0;
};

/// A text that stays until the game hides it, or until its time is up.
class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;
    /// Keeps a running countdown and the close action.
    virtual void Bind(std::string_view text) = 0;
    /// Hides itself after so many seconds of game time, at once for none; `onClosed` runs once when it hides.
    virtual void Bind(std::string_view text, float seconds, std::function<void()> onClosed) = 0;
};

/// The busy line over the lobby while a friends or party request runs. Shown without a text, it keeps the last one it
/// was given, "please wait" at first.
class ILoadingWindow {
public:
    virtual ~ILoadingWindow() = default;
    /// Keeps a running countdown and the close action.
    virtual void Bind(std::string_view text) = 0;
    /// Hides itself after one wait of so many seconds of game time; `onClosed` runs once when it hides.
    virtual void Bind(std::string_view text, float seconds, std::function<void()> onClosed) = 0;
};

class IPremiumWindow {
public:
    virtual ~IPremiumWindow() = default;
    /// `source` tells analytics where it was opened.
    virtual void Bind(std::string_view source) = 0;
};

/// One launch offer of the remote configuration, for money.
class ILaunchOfferWindow {
public:
    virtual ~ILaunchOfferWindow() = default;
    /// Without a picture nothing changes. `fromMainMenu` makes closing open the shop's offers.
    virtual void Bind(const Offer* offer, const platform::Sprite* picture, int launchCount, bool fromMainMenu) = 0;
};

class ISocialWindow {
public:
    virtual ~ISocialWindow() = default;
    virtual void Bind(const platform::Sprite& background) = 0;
};

class INoAdsScreen {
public:
    virtual ~INoAdsScreen() = default;
    virtual void Bind(const platform::Sprite& background, bool offerMode) = 0;
};

class IIncomingPartyInviteWindow {
public:
    virtual ~IIncomingPartyInviteWindow() = default;
    virtual void Bind(const Friend& inviter, std::string_view partyId) = 0;
};

class INewbiePackOfferWindow {
public:
    virtual ~INewbiePackOfferWindow() = default;
};

class IStarterPackOfferWindow {
public:
    virtual ~IStarterPackOfferWindow() = default;
};

} // namespace game
