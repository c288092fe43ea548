#pragma once

#include "game/core/prelude.h"

namespace game {

/// Stands in for the HUD's layout record, and carries a stored layout through the session unread.
struct HUDSettings {
    Node entities = Node::MakeArray();

    void Describe(Fields& fields) { fields.Optional("Entities", entities); }
};

} // namespace game
