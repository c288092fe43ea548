#pragma once

#include <functional>
#include <string_view>

namespace platform {
class Sprite;
}

// The general and the store's windows, as the code below the UI shows them.

namespace game {

struct Friend;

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

class IPremiumWindow {
public:
    virtual ~IPremiumWindow() = default;
    /// `source` tells analytics where it was opened.
    virtual void Bind(std::string_view source) = 0;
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
