#pragma once

#include <string>
#include <vector>

#include "platform/scene/game_object.h"

// The UI as a player sees it, for tests and scripts. None of this needs a display, and none is meant for every frame.
namespace platform {

struct VisibleElement {
    Ref<GameObject> object;
    std::string path;
    /// In pixels from the bottom left: the part that the screen and the masks leave.
    Rect rect;
    /// Of its own label, without markup.
    std::string text;
    bool clickable = false;

    /// In pixels: the whole rectangle within the masks, before the screen's edges cut it.
    Rect drawn;
    /// Of its own label, in pixels: the block that its text took at the size it was drawn, placed as the label aligns
    /// it; and whether the label cut the text short with "…" or, where it may overflow, let it run out of the
    /// rectangle.
    std::optional<Rect> textRect;
    bool clipped = false;
    /// Of its own picture, other than a nine-sliced one: the source's size in its pixels, and how it meets the
    /// rectangle ("Contain", "Stretch" or "Cover").
    std::optional<Vector2> pictureSize;
    std::string_view pictureFit;
};

/// Whatever shows something or takes the pointer, and is active, not faded out and at least partly on the screen; back
/// to front.
std::vector<VisibleElement> ListVisibleElements();

/// By name, or by names joined with "/", between which ancestors may be left out. Also finds bare containers. Of
/// several, a clickable one is preferred, and then the one in front.
std::optional<VisibleElement> FindVisibleElement(std::string_view nameOrPath);

/// The texts of the visible labels on and below an object, joined by spaces.
std::string VisibleTextWithin(const GameObject& object);

/// Why a click in the middle of the element would not reach it, such as "covered by Ui/Dialog"; nothing if it would.
std::optional<std::string> WhyNotClickable(const VisibleElement& element);

} // namespace platform
