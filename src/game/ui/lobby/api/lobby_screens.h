#pragma once

#include <functional>

// The lobby's screens, as the code below the UI shows them.

namespace game {

class IMainMenuScreen {
public:
    virtual ~IMainMenuScreen() = default;
    virtual void Bind(bool playMainMenuMusic) = 0;
};

class IDailyRewardScreen {
public:
    virtual ~IDailyRewardScreen() = default;
    virtual void Bind(bool openFromGameStart) = 0;
};

/// Spins by itself as soon as it shows: show it only for a spin that has been paid for.
class ILuckyWheelScreen {
public:
    virtual ~ILuckyWheelScreen() = default;
};

class IGamepadSettingsScreen {
public:
    virtual ~IGamepadSettingsScreen() = default;
};

/// The shop's tabs, in the order of its panels; `MAX` is no tab.
enum class ShopGroup { Offers, Chest, Gold, Ruby, Premium, MAX };

class IShopScreen {
public:
    virtual ~IShopScreen() = default;
    /// Moves to the tab at once. `customBack` replaces the way back when it is set, and none restores the main menu.
    virtual void Bind(ShopGroup group, std::function<void()> customBack) = 0;
    /// Selects the tab as a press would, gliding to it: for a shop that is already showing.
    virtual void SwitchGroupEvent(ShopGroup group) = 0;
};

/// Says which currency is short and leads to that tab of the shop. Its back, and the shop's, run `customBack`.
class INotEnoughCurrencyScreen {
public:
    virtual ~INotEnoughCurrencyScreen() = default;
    virtual void Bind(std::function<void()> customBack, ShopGroup group) = 0;
};

class IChangeRegionScreen {
public:
    virtual ~IChangeRegionScreen() = default;
    virtual void Bind(bool openedFromSettings) = 0;
};

class ISettingsScreen {
public:
    virtual ~ISettingsScreen() = default;
};

class IAccountScreen {
public:
    virtual ~IAccountScreen() = default;
};

class IRankScreen {
public:
    virtual ~IRankScreen() = default;
};

class IDailyTaskScreen {
public:
    virtual ~IDailyTaskScreen() = default;
};

class ICharacterScreen {
public:
    virtual ~ICharacterScreen() = default;
};

class IFriendsScreen {
public:
    virtual ~IFriendsScreen() = default;
};

class IPartyScreen {
public:
    virtual ~IPartyScreen() = default;
};

class IPlayersRatingScreen {
public:
    virtual ~IPlayersRatingScreen() = default;
};

class IRandomCharacterScreen {
public:
    virtual ~IRandomCharacterScreen() = default;
};

class IReconnectScreen {
public:
    virtual ~IReconnectScreen() = default;
};

} // namespace game
