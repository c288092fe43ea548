#pragma once

#include "game/core/prelude.h"

namespace game {

/// An anchored position as the layout file writes it, `{x, y}`.
struct HUDAnchoredPosition {
    float x = 0;
    float y = 0;

    Vector2 ToVector() const { return {x, y}; }
    static HUDAnchoredPosition Of(Vector2 v) { return {v.x, v.y}; }
    void Describe(Fields& fields) {
        fields.Optional("x", x);
        fields.Optional("y", y);
    }
};

/// Where one element of the HUD stands and how large it is.
struct HUDEntitySettings {
    std::string id;
    HUDAnchoredPosition anchoredPosition;
    float scale = 1;
    /// The element is a slot button of the inventory.
    bool slotEntity = false;
    /// The slot button sits in the row of slots rather than somewhere of its own.
    bool isInsideSlotsGroup = false;

    HUDEntitySettings Clone() const { return *this; }
    void Describe(Fields& fields) {
        fields.Optional("id", id);
        fields.Optional("anchoredPosition", anchoredPosition);
        fields.Optional("scale", scale);
        fields.Optional("slotEntity", slotEntity);
        fields.Optional("isInsideSlotsGroup", isInsideSlotsGroup);
    }
};

/// One whole layout of the HUD, an entry for each element in the order they were first met.
struct HUDSettings {
    std::vector<HUDEntitySettings> Entities;

    void Describe(Fields& fields) { fields.Optional("Entities", Entities); }
};

} // namespace game
