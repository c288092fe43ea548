#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterHandler;

/// Holds a bot's place until there are bot brains: it decides nothing, so a bot stands where it is.
class BotAI final : public Tracked {
public:
    explicit BotAI(ICharacterHandler& character) : m_character(&character) {}

    ICharacterHandler* Character() const { return m_character; }
    void OnPreInputUpdate(float) {}
    void OnLateUpdate(float) {}

private:
    Ref<ICharacterHandler> m_character;
};

} // namespace game
