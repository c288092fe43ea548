#pragma once

#include "game/core/prelude.h"

namespace game {

/// Holds the place of the match's loot box, as far as the bots see and hear it: it never opens.
class LootBox : public Component {
public:
    Event<> OnOpenEvent;

    bool IsOpened() const { return m_isOpened; }
    /// Where a bot stands to open it.
    Transform& PointDestinationForAi() const { return Object(); }

protected:
    bool m_isOpened = false;
};

} // namespace game
