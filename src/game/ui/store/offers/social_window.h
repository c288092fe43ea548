#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Image;
} // namespace platform

namespace game {

class GameObjectPool;
struct SocialButtonConfig;

/// One link of the social window: its icon from the image cache, with a loading marker until the icon is there.
class SocialButtonContainer final : public Component {
public:
    SocialButtonContainer& Bind(const SocialButtonConfig& socialButtonConfig);
    /// Opens the link in the player's own program.
    void GoTo() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void ShowIconBtn(std::string_view nameIcon);
    void ShowIcon(const Sprite& sprite);

    Ref<Image> m_imgIcon;
    Ref<Button> m_btnAction;
    Ref<GameObject> m_goLoadingStatus;
    const SocialButtonConfig* m_socialButtonConfig = nullptr;
    std::string m_spriteNameFromCache;
};

/// The community's links over a picture from the server. The lobby shows it once, at an early launch.
class SocialWindow final : public WindowBase, public ISocialWindow {
public:
    void Bind(const Sprite& background) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<Button> m_btnClose;
    Ref<Image> m_backgroundImage;
    Ref<GameObjectPool> m_poolDisplays;
    std::string m_spriteNameFromCache;
};

} // namespace game
