/*
 * Fills a window with one button per configured link, over a background picture. Each button asks
 * the image cache for its icon and shows it at once if it is loaded, or when the loader's event
 * fires. Buttons and window both remember the name of their cached picture and release it when
 * disabled, so they must be bound again before they are shown again.
 */
#include "game/ui/store/offers/social_window.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/backend/api/social_button_config.h"
#include "game/core/pools/game_object_pool.h"
#include "game/meta/api/image_cache.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/api/ui_manager_config.h"
#include "game/ui/store/offers/offer_windows_common.h"
#include "platform/input/desktop.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/control.h"

namespace game {

void SocialButtonContainer::Describe(Fields& fields) {
    fields.Required("imgIcon", m_imgIcon);
    fields.Required("btnAction", m_btnAction);
    fields.Required("goLoadingStatus", m_goLoadingStatus);
}

void SocialButtonContainer::OnCreate() {
    m_btnAction->OnClickEvent.Add(this, &SocialButtonContainer::GoTo);
}

void SocialButtonContainer::OnDisable() {
    // The loader goes too, and with it a late icon: it must not land on a button that is bound anew.
    OfferWindows::ReleaseCachedPicture(m_spriteNameFromCache);
    m_imgIcon->SetSprite(nullptr);
}

SocialButtonContainer& SocialButtonContainer::Bind(const SocialButtonConfig& socialButtonConfig) {
    // Kept as a pointer, not a copy: the configuration must outlive the binding, because GoTo
    // reads the address from it on a later click.
    m_socialButtonConfig = &socialButtonConfig;
    ShowIconBtn(socialButtonConfig.iconName);
    return *this;
}

void SocialButtonContainer::GoTo() const {
    if (m_socialButtonConfig)
        Service<Desktop>().OpenLink(m_socialButtonConfig->url);
}

void SocialButtonContainer::ShowIconBtn(std::string_view nameIcon) {
    m_goLoadingStatus->SetActive(true);
    // The name is stored before the picture is asked for, so that OnDisable can release the loader
    // even if the icon has not come yet.
    m_spriteNameFromCache = nameIcon;
    ImageCache::HandlerLoader& loader = ImageCache::Instance().GetImage(nameIcon);
    if (loader.loadedSprite)
        return ShowIcon(*loader.loadedSprite);
    // The same loader may be asked for again by a rebound button. Removing the old handler first
    // keeps it to one call per load.
    loader.onLoadedEvent.RemoveAll(this);
    loader.onLoadedEvent.Add(this, [this](const Sprite& sprite) {
        // An icon that arrives while the button is disabled is dropped; the next Bind asks the
        // cache for it again.
        if (IsActiveAndEnabled())
            ShowIcon(sprite);
    });
}

void SocialButtonContainer::ShowIcon(const Sprite& sprite) {
    m_imgIcon->SetSprite(&sprite);
    m_imgIcon->SetColor(Color::White());
    m_goLoadingStatus->SetActive(false);
}

void SocialWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("backgroundImage", m_backgroundImage);
    fields.Required("poolDisplays", m_poolDisplays);
}

void SocialWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, [] { UI().Hide<ISocialWindow>(/*instantly=*/false); });
}

void SocialWindow::OnDisable() {
    WindowBase::OnDisable();
    OfferWindows::ReleaseCachedPicture(m_spriteNameFromCache);
    m_backgroundImage->SetSprite(nullptr);
    // The clear colour keeps the empty image from showing as a plain area; Bind turns it white
    // again together with the new picture.
    m_backgroundImage->SetColor(Color::Clear());
}

void SocialWindow::Bind(const Sprite& background) {
    // A second binding replaces the buttons rather than adding a second set beside them.
    m_poolDisplays->ReleaseAll();
    // A link for which the pool hands out no button is left out, and the rest are still bound.
    for (const SocialButtonConfig* link : Game::Config().imageCacheConfig->allSocialButton)
        if (SocialButtonContainer* button = m_poolDisplays->Get<SocialButtonContainer>())
            button->Bind(*link);
    m_spriteNameFromCache = OfferWindows::CachedPictureName(background);
    m_backgroundImage->SetSprite(&background);
    m_backgroundImage->SetColor(Color::White());
}

} // namespace game
