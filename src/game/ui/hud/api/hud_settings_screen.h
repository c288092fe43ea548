#pragma once

// The HUD's layout editor, as the settings screen opens it: `UI().Show<IHUDSettingsScreen>(true).Bind()`.

namespace game {

class IHUDSettingsScreen {
public:
    /// Shows the editor's own background in the lobby, and the match behind it during one.
    virtual IHUDSettingsScreen& Bind() = 0;

protected:
    ~IHUDSettingsScreen() = default;
};

} // namespace game
