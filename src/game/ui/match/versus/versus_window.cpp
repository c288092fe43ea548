/*
 * Shows who plays against whom for a short time before play. Bind picks one of two layouts, sorts
 * the characters into a left side with the local player and a right side with opponents, and
 * starts a countdown that closes the window. The window also closes early when the scene loader
 * opens. Views without a character are hidden, so one layout serves sides of different sizes.
 */
#include "game/ui/match/versus/versus_window.h"

#include "game/app/api/audio_manager.h"
#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {

void VersusPlayerView::Describe(Fields& fields) {
    fields.Optional("avatarImage", m_avatarImage);
    fields.Optional("rankIconImage", m_rankIconImage);
    fields.Required("nicknameText", m_nicknameText);
}

void VersusPlayerView::Bind(const CharacterData* character) {
    // Leaves the view as it was; SetDataPlayersViews hides a view that has no character instead of
    // calling this.
    if (!character)
        return;
    const CharacterConfig* config = Game::Config().entityLibary->TryGetCharacterConfigById(character->characterId);
    // A character id without a config gives no icon, and the avatar is then hidden while the
    // nickname is still shown.
    ShowPicture(m_avatarImage, config ? config->icon : nullptr);
    ShowPicture(m_rankIconImage, TryGetRankIcon(character->startCharacterData.currentRankId));
    m_nicknameText->SetPlainText(character->nickName);
}

// An image without a picture would show as a blank square.
void VersusPlayerView::ShowPicture(Image* image, const Sprite* sprite) {
    if (!image)
        return;
    // The sprite is assigned even when null, so a reused view does not keep the previous player's
    // picture.
    image->SetSprite(sprite);
    image->Object().SetActive(sprite != nullptr);
}

void VersusWindow::VersusView::Describe(Fields& fields) {
    fields.Optional("leftPlayerViews", leftPlayerViews);
    fields.Optional("rightPlayerViews", rightPlayerViews);
    fields.Optional("layoutObjects", layoutObjects);
}

void VersusWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("views", m_views);
    // Bind indexes the list directly, with 0 for one-versus-one and 1 for teams, so both entries
    // must exist in that order.
    fields.Check(m_views.size() == 2, "the versus window needs a one-versus-one and a team layout");
    fields.Optional("durationAnim", m_durationAnim);
}

void VersusWindow::OnEnable() {
    WindowBase::OnEnable();
    // A level that starts to load takes the display from this window.
    WhileEnabled(UI().ComponentOf<ISceneLoaderScreen>().OnOpen, &VersusWindow::Close);
}

void VersusWindow::OnDisable() {
    WindowBase::OnDisable();
}

void VersusWindow::Bind(bool isOneVersusOne) {
    // Both layouts are switched off first, so objects from an earlier Bind do not stay visible
    // beside the chosen one.
    for (const VersusView& view : m_views)
        SetActiveList(view.layoutObjects, false);
    Game::CoreHandle().AudioManager().PlaySound("versus_screen");
    const VersusView& layout = m_views[isOneVersusOne ? 0 : 1];
    SetActiveList(layout.layoutObjects, true);

    GameplayData& played = Gameplay();
    CharacterData* local = played.LocalUserCharacterData();
    if (isOneVersusOne) {
        const auto opponent =
            std::ranges::find_if(played.CharactersData(), [](const CharacterData* c) { return !c->isLocalUser; });
        // A null local player is passed on as a list with one null entry, which hides the view
        // instead of filling it.
        SetDataPlayersViews({local}, layout.leftPlayerViews);
        if (opponent != played.CharactersData().end())
            SetDataPlayersViews({*opponent}, layout.rightPlayerViews);
        else
            SetDataPlayersViews({}, layout.rightPlayerViews);
    } else if (local && local->enemyTeams.empty()) {
        // Everyone for themselves: the player faces all the others.
        std::vector<CharacterData*> others;
        std::ranges::copy_if(played.CharactersData(), std::back_inserter(others),
                             [](const CharacterData* c) { return !c->isLocalUser; });
        SetDataPlayersViews({local}, layout.leftPlayerViews);
        SetDataPlayersViews(others, layout.rightPlayerViews);
    } else if (local) {
        // The left side is the whole own team, the local player included. If no team data is
        // found, that side's views are left as they were.
        if (const TeamData* team = played.GetTeamData(local->team))
            SetDataPlayersViews(team->characters, layout.leftPlayerViews);
        // Only the first enemy team is shown. The list cannot be empty here, because the branch
        // above has taken that case.
        if (const TeamData* enemies = played.GetTeamData(local->enemyTeams.front()))
            SetDataPlayersViews(enemies->characters, layout.rightPlayerViews);
    }
    Start(CloseLater());
}

void VersusWindow::Close() {
    // Hides without a closing transition, as a level that starts to load needs the display at
    // once.
    UI().Hide<IVersusWindow>(/*instantly=*/true);
}

void VersusWindow::SetActiveList(const std::vector<Ref<GameObject>>& objects, bool state) {
    for (const Ref<GameObject>& object : objects)
        if (object)
            object->SetActive(state);
}

void VersusWindow::SetDataPlayersViews(const std::vector<CharacterData*>& characters,
                                       const std::vector<Ref<VersusPlayerView>>& views) {
    // A view that no one fills is hidden, so that a side shows as many strips as it has players.
    for (std::size_t i = 0; i < views.size(); ++i) {
        VersusPlayerView* view = views[i];
        if (!view)
            continue;
        // Characters and views pair up by index. With three characters and five views, 0 to 2 are
        // filled and 3 and 4 hidden; with five characters and three views, the last two characters
        // are not shown.
        const bool filled = i < characters.size() && characters[i];
        view->Object().SetActive(filled);
        if (filled)
            view->Bind(characters[i]);
    }
}

Sequence VersusWindow::CloseLater() {
    // Unscaled time keeps the window from hanging while the game's time is slowed or stopped. A
    // duration of 1 with frames of 0.25 seconds waits four frames; 0 or less closes without
    // waiting.
    for (float left = m_durationAnim; left > 0; left -= Time::UnscaledDelta())
        co_await NextFrame();
    Close();
}

} // namespace game
