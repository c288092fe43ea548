#pragma once

#include "game/core/prelude.h"

namespace platform {
class AnimationClip;
}

namespace game {

struct SocialButtonConfig;

/// How one screen gives way to the next: after its hide clip, during it, or not by itself at all.
enum class AnimationTransitionType { Sequence, Simultaneously, Programmatically };
ENUM_NAMES(AnimationTransitionType, Sequence, Simultaneously, Programmatically);

struct UIManagerConfig final : DataAsset {
    const AnimationClip* clipShow = nullptr;
    const AnimationClip* clipHide = nullptr;
    AnimationTransitionType transitionType = AnimationTransitionType::Sequence;

    void Describe(Fields& fields) override;
};

/// The names of the pictures that come from the server.
struct ImageCacheConfig final : DataAsset {
    std::string noAdsBackgroundImageName = "no_ads_offer.png";
    std::string socialBackgroundImagedName = "s_background.png";
    std::vector<const SocialButtonConfig*> allSocialButton;

    void Describe(Fields& fields) override;
};

using IUIManagerConfig = const UIManagerConfig;
using IImageCacheConfig = const ImageCacheConfig;

} // namespace game
