#pragma once

#include "game/core/prelude.h"

namespace platform {
class RawImage;
class RectTransform;
class Texture;
} // namespace platform

namespace game {

/// The picture behind the menus.
class LobbyBackground final : public Component {
public:
    RectTransform& Rect() const { return *m_rectRoot; }

    void EnableBlur(bool isEnabled) { m_blurredBackground->SetActive(isEnabled); }
    void SetDefaultBg() { SetTextureBg(m_lobbyBg); }
    /// No texture leaves the picture as it is.
    void SetTextureBg(const Texture* texture);

    void Describe(Fields& fields) override;

private:
    Ref<RawImage> m_rawImage;
    const Texture* m_lobbyBg = nullptr;
    Ref<RectTransform> m_rectRoot;
    Ref<GameObject> m_blurredBackground;
};

} // namespace game
