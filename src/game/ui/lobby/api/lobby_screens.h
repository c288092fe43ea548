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

class IGamepadSettingsScreen {
public:
    virtual ~IGamepadSettingsScreen() = default;
};

class ISettingsScreen {
public:
    virtual ~ISettingsScreen() = default;
};

} // namespace game
