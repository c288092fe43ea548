#pragma once

#include <string>

#include "game/core/prelude.h"

namespace platform {
class Sprite;
}

// What the offer windows share: the store's status line and the names of the server's pictures.

namespace game::OfferWindows {

/// The name under which the image cache keeps a picture it downloaded; empty for any other.
std::string CachedPictureName(const platform::Sprite& picture);

/// Drops the cache's loader of that picture, if there is a name, and empties the name.
void ReleaseCachedPicture(std::string& name);

/// The store's wait, until the purchase answers.
void ShowPleaseWait();
/// A failure, for so many seconds.
void ShowPurchaseFailed(float seconds);
void HideMessage();

} // namespace game::OfferWindows
