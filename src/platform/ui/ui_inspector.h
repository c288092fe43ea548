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
