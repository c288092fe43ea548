/*
 * Binds the fields of two config types to the names they are described under: those of
 * UIManagerConfig are required, those of ImageCacheConfig optional. Renaming a string here means
 * renaming it in the data too.
 */
#include "game/ui/framework/api/ui_manager_config.h"

#include "game/backend/api/social_button_config.h"
#include "platform/animation/animation_clip.h"

namespace game {

void UIManagerConfig::Describe(Fields& fields) {
    fields.Required("clipShow", clipShow);
    fields.Required("clipHide", clipHide);
    fields.Required("transitionType", transitionType);
}

void ImageCacheConfig::Describe(Fields& fields) {
    fields.Optional("noAdsBackgroundImageName", noAdsBackgroundImageName);
    fields.Optional("socialBackgroundImagedName", socialBackgroundImagedName);
    fields.Optional("allSocialButton", allSocialButton);
}

} // namespace game
