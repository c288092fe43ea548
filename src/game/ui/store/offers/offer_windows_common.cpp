/*
 * Small helpers for the offer windows: they tie a picture to the name it is released by in the
 * image cache, and put the store's wait and failure texts through one shared message window.
 */
#include "game/ui/store/offers/offer_windows_common.h"

#include "game/app/api/localization.h"
#include "game/meta/api/image_cache.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/sprite.h"

namespace game::OfferWindows {

std::string CachedPictureName(const Sprite& picture) {
    return picture.GetTexture() ? picture.GetTexture()->Name() : std::string();
}

// Emptying the name makes a second call do nothing, so a window may release on every disable.
void ReleaseCachedPicture(std::string& name) {
    if (!name.empty())
        ImageCache::Instance().TryRemoveLoaderHandlerOfImageName(name);
    name.clear();
}

void ShowPleaseWait() {
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate("please_wait"));
}

void ShowPurchaseFailed(float seconds) {
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate("purchase_failed"), seconds, {});
}

void HideMessage() {
    UI().Hide<IMessageWindow>(/*instantly=*/false);
}

} // namespace game::OfferWindows
