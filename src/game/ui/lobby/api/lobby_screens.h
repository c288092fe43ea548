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

/// The shop's tabs, in the order of its panels.
enum class ShopGroup { Offers, Chests, Gold, Ruby, Special };

class IShopScreen {
public:
    virtual ~IShopScreen() = default;
    /// `customBack` replaces the way back when it is set.
    virtual void Bind(ShopGroup group, std::function<void()> customBack) = 0;
    /// Switches the tab of the shop on show.
    virtual void SwitchGroupEvent(ShopGroup group) = 0;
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
