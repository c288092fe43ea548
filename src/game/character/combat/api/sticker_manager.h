#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterHandler;
struct ItemConfig;

/// Shows a picture above a character for a moment, on every client.
class IStickerManager {
public:
    Event<> OnShowStickerEvent;

    virtual bool IsPlayingSticker() const = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// Once the character has started: the local user's stickers come from the HUD's wheel.
    virtual void OnPostStartInit() = 0;
    virtual void ShowSticker(const ItemConfig* itemConfig) = 0;

protected:
    ~IStickerManager() = default;
};

} // namespace game
