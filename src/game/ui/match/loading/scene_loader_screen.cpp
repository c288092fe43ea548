/*
 * Shows the level's preview, the mode's name and a progress bar during loading. Bind fills the
 * widgets from the level and the current game mode, and the scene loader's progress event then
 * moves the bar while the screen is enabled. The getters read the widgets themselves, so no second
 * copy of the state can disagree.
 */
#include "game/ui/match/loading/scene_loader_screen.h"

#include "game/app/api/level_settings.h"
#include "game/app/api/scene_loader.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {

void SceneLoaderScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("txtModeName", m_txtModeName);
    fields.Required("imgPreview", m_imgPreview);
    fields.Required("imgProgressBar", m_imgProgressBar);
}

void SceneLoaderScreen::OnEnable() {
    ScreenBase::OnEnable();
    WhileEnabled(Runner().SceneLoader().OnAsyncOperationProgressChangeEvent, &SceneLoaderScreen::ShowProgress);
}

void SceneLoaderScreen::OnDisable() {
    ScreenBase::OnDisable();
    m_txtModeName->Object().SetActive(false);
}

// The current game mode is dereferenced at once, so it must be set before this call. The bar
// returns to 0 here, or it would still show the previous load.
void SceneLoaderScreen::Bind(const LevelSettings& level) {
    const IGameMode& mode = *Runner().CurrentGameMode();
    m_txtModeName->Object().SetActive(mode.showModeNameOnLoader);
    m_txtModeName->SetText(mode.ModeNameLocalized());
    m_imgPreview->SetSprite(level.previewImg);
    ShowProgress(0);
    // The lobby's podium stays behind until the result screens ask for it again.
    UI().EnableCharacterPreview(false);
}

float SceneLoaderScreen::Progress() const {
    return m_imgProgressBar->FillAmount();
}

const Sprite* SceneLoaderScreen::Preview() const {
    return m_imgPreview->GetSprite();
}

bool SceneLoaderScreen::ShowsModeName() const {
    return m_txtModeName->Object().IsActiveSelf();
}

void SceneLoaderScreen::ShowProgress(float progress) {
    m_imgProgressBar->SetFillAmount(progress);
}

} // namespace game
