/*
 * Registers the lobby background's four fields and swaps the picture in its raw image.
 */
#include "game/ui/framework/api/lobby_background.h"

#include "platform/render/texture.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace game {

void LobbyBackground::Describe(Fields& fields) {
    fields.Required("rawImage", m_rawImage);
    fields.Required("lobbyBg", m_lobbyBg);
    fields.Required("rectRoot", m_rectRoot);
    fields.Required("blurredBackground", m_blurredBackground);
}

// A null texture is ignored, so the picture shown before it stays.
void LobbyBackground::SetTextureBg(const Texture* texture) {
    if (texture)
        m_rawImage->SetTexture(texture);
}

} // namespace game
