#pragma once

namespace game {

/// The banners that a match waits for before it goes on. Their displays keep `Service<HudBanners>()` up to date.
struct HudBanners {
    bool isKillMessageDisplaying = false;
    bool isRoundResultDisplaying = false;
};

} // namespace game
