#pragma once

// The screens and windows of a match, as the code below the UI shows them: `UI().Show<IHUDScreen>()`.

#include "game/core/prelude.h"
#include "game/core/values/observable_value.h"

namespace game {

struct ItemConfig;
struct LevelSettings;

/// A screen that needs to be told nothing; it only has to be found by its interface.
class IMatchScreen {
public:
    virtual ~IMatchScreen() = default;
};

class IEmptyScreen : public IMatchScreen {};

/// The HUD's wheel of dances and stickers: it announces what the player chose.
class IEmotionsMenu {
public:
    Event<const ItemConfig*> OnEmotionSelectedEvent;
    Event<const ItemConfig*> OnStickerSelectedEvent;

protected:
    ~IEmotionsMenu() = default;
};

class IHUDScreen : public IMatchScreen {
public:
    virtual IEmotionsMenu& EmotionsMenu() = 0;
};

class IModeScreen : public IMatchScreen {};
class IMVPScreen : public IMatchScreen {};
class IPauseScreen : public IMatchScreen {};
class ITutorialWindow : public IMatchScreen {};
class IWinScreen : public IMatchScreen {};

class ISpectatingScreen : public IMatchScreen {};

class IMatchMakingScreen : public IMatchScreen {
public:
    /// Names the room of the party's host, for a guest to join.
    virtual void Bind(std::string roomName) = 0;
    virtual void SetLastFriendRoom(std::string roomName, bool autojoin) = 0;
};

class ISceneLoaderScreen : public IMatchScreen {
public:
    virtual void Bind(const LevelSettings& level) = 0;
};

/// The choice of a weapon: at the start of a match, before each later round (a full restart), or after a death.
class IRespawnScreen : public IMatchScreen {
public:
    /// Whether the weapon picker is open; parts of the HUD hide meanwhile.
    ObservableValue<bool> InWeaponsMode;

    virtual void Bind(bool isStartMatch, bool isFullRestart) = 0;
};

class IVersusWindow : public IMatchScreen {
public:
    virtual void Bind(bool isOneVersusOne) = 0;
    /// Seconds.
    virtual float DurationAnim() const = 0;
};

} // namespace game
