#pragma once

#include "game/core/prelude.h"

namespace game {

/// A scene as authored data can name it.
struct SceneReference {
    std::string name;
    std::string path;
    int buildIndex = -1;

    bool IsInBuild() const { return buildIndex >= 0; }

    void Describe(Fields& fields) {
        fields.Optional("name", name);
        fields.Optional("path", path);
        fields.Optional("buildIndex", buildIndex);
    }
};

} // namespace game
