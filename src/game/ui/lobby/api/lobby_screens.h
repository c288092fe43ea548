#pragma once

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

/// The wheel of prizes; the reward window returns to it for a spin again.
class ILuckyWheelScreen {
public:
    virtual ~ILuckyWheelScreen() = default;
};

class IGamepadSettingsScreen {
public:
    virtual ~IGamepadSettingsScreen() = default;
};

} // namespace game
