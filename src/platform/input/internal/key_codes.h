#pragma once

#include <SDL_scancode.h>

#include "platform/input/keys.h"

namespace platform {

SDL_Scancode ToScancode(Key key);
/// `Key::None` for a key that we do not name.
Key ToKey(SDL_Scancode scancode);

} // namespace platform
