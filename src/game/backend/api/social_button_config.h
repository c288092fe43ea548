#pragma once

#include "game/core/prelude.h"

namespace game {

/// A link of the social window.
struct SocialButtonConfig final : DataAsset {
    /// A picture of the image cache.
    std::string iconName;
    std::string url;

    void Describe(Fields& fields) override {
        fields.Required("iconName", iconName);
        fields.Required("url", url);
    }
};

using ISocialButtonConfig = const SocialButtonConfig;

} // namespace game
