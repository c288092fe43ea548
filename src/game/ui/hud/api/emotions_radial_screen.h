#pragma once

// The lobby screen that puts an owned dance or sticker into one slot of the match's wheel:
// `UI().Show<IEmotionsRadialScreen>(true).Bind(activeScreen, item)`.

namespace game {

class ScreenBase;
struct ItemConfig;

class IEmotionsRadialScreen {
public:
    /// `openedFromScreen` is where the screen returns after a pick, or on back.
    virtual IEmotionsRadialScreen& Bind(ScreenBase* openedFromScreen, const ItemConfig& itemSelected) = 0;

protected:
    ~IEmotionsRadialScreen() = default;
};

} // namespace game
