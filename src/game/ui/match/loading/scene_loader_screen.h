/*
 * Declares the loading screen, whose Progress, Preview and ShowsModeName report what Bind and the
 * progress events last put into the widgets.
 */
#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

/// Covers the display while a level loads or unloads.
class SceneLoaderScreen final : public ScreenBase, public ISceneLoaderScreen {
public:
    // Needs a current game mode; OnDisable hides the mode's name again, so bind anew for each
    // load.
    void Bind(const LevelSettings& level) override;
    float Progress() const;
    const Sprite* Preview() const;
    bool ShowsModeName() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowProgress(float progress);

    Ref<Label> m_txtModeName;
    Ref<Image> m_imgPreview;
    Ref<Image> m_imgProgressBar;
};

} // namespace game
