/*
 * Shows the standings of a finished match on two tabs, a podium and a full leaderboard, and leads
 * on to the win screen. Both tabs take their order from CharactersByPlace, so a character's podium
 * step and its row agree. The views read the figures when they are enabled, so switching tabs is
 * what refreshes them; nothing follows later changes while a tab stays open.
 */
#include "game/ui/match/result/mvp_screen.h"

#include "game/character/motion/api/gamepad_system.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

constexpr std::string_view k_name = "MVPPlaceView";

std::string Number(int value) {
    return fmt::format("{}", value);
}

// A row without the named child just lacks that figure, but a child that is found must carry a
// Label.
void SetFigure(GameObject& row, std::string_view child, std::string_view text) {
    if (GameObject* label = row.FindChild(child))
        label->Require<Label>().SetPlainText(text);
}

} // namespace

std::vector<CharacterData*> CharactersByPlace(const std::vector<CharacterData*>& registry) {
    std::vector<CharacterData*> sorted = registry;
    // The comparison below reads through both pointers, so null entries have to go first. The sort
    // works on a copy and leaves the registry's order alone.
    std::erase(sorted, nullptr);
    // Given kills/deaths of 5/3, 7/9 and 5/1, the result is 7/9, 5/1, 5/3: deaths matter only
    // between equal kills.
    std::ranges::stable_sort(sorted, [](const CharacterData* a, const CharacterData* b) {
        if (a->Kills.Value() != b->Kills.Value())
            return a->Kills.Value() > b->Kills.Value();
        return a->Deaths.Value() < b->Deaths.Value();
    });
    return sorted;
}

void MVPPlaceView::Describe(Fields& fields) {
    // OnEnable tests this one before use; the rest are used without a test.
    fields.Optional("leNick", m_leNick);
    fields.Required("txtNick", m_txtNick);
    fields.Required("txtKills", m_txtKills);
    fields.Required("txtDeaths", m_txtDeaths);
    fields.Required("txtAssists", m_txtAssists);
    fields.Required("txtDamage", m_txtDamage);
    fields.Required("imgRank", m_imgRank);
    fields.Required("characterDisplay", m_characterDisplay);
    fields.Required("place", m_place);
}

// Subscribed once here, while OnEnable starts a load at each showing; subscribing there would add
// a handler every time.
void MVPPlaceView::OnCreate() {
    // Every model on the podium idles from its own point in the loop.
    m_characterDisplay->OnModelPlacedEvent.Add(
        this, [](EntityPreview& preview) { preview.PlayAnim(EntityPreview::k_idleAnimationName, false, false, true); });
}

CharacterData* MVPPlaceView::GetCharacterByPlace() const {
    if (!Game::HasCoreHandle())
        return nullptr;
    const std::vector<CharacterData*> sorted = CharactersByPlace(Gameplay().CharactersData());
    // Places count from 1: with two characters, place 2 reads sorted[1] and place 3 gives null.
    // The list is local, but its pointers lead to the registry's own characters and outlast it.
    return m_place >= 1 && m_place <= std::ssize(sorted) ? sorted[m_place - 1] : nullptr;
}

void MVPPlaceView::OnEnable() {
    CharacterData* character = GetCharacterByPlace();
    if (!character)
        return;
    m_txtNick->SetPlainText(character->nickName);
    // The width is measured from the text just set, so this has to follow the nickname.
    if (m_leNick)
        m_leNick->SetPreferredSize(Axis::Horizontal, m_txtNick->PreferredSize(Axis::Horizontal));
    m_txtKills->SetPlainText(Number(character->Kills.Value()));
    m_txtDeaths->SetPlainText(Number(character->Deaths.Value()));
    m_txtAssists->SetPlainText(Number(static_cast<int>(character->assistToKillCharacters.size())));
    // The fraction is cut off, not rounded: 149.9 shows as 149.
    m_txtDamage->SetPlainText(Number(static_cast<int>(character->CounterInGameDamage.Value())));
    // A rank index that names no rank shows the first rank's icon.
    m_imgRank->SetSprite(RankIconOrFirst(character->startCharacterData.currentRankId));
    // The load finishes later; the handler added in OnCreate then starts the idle animation.
    m_characterDisplay->StartAsyncLoadingCharacterModel(character->characterId, k_name);
}

// Stops a load still under way, so that it does not deliver a model to a hidden view. The next
// OnEnable starts a new one.
void MVPPlaceView::OnDisable() {
    if (World::Get().IsQuitting())
        return;
    // The display below destroys the model when it goes with this view.
    m_characterDisplay->StopAsyncLoadingCharacterModel();
}

void MVPLeaderboardView::Describe(Fields& fields) {
    fields.Required("pool", m_pool);
}

void MVPLeaderboardView::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    int place = 0;
    for (const CharacterData* character : CharactersByPlace(Gameplay().CharactersData())) {
        GameObject* row = m_pool->Get();
        // When the pool gives no more rows the list ends here, and since it is sorted, the lowest
        // places are the ones left out.
        if (!row)
            break;
        row->SetActive(true);
        // A reused row may sit anywhere among its siblings. Moving each one to the end in loop
        // order makes the display follow the places.
        row->SetAsLastSibling();
        m_rows.emplace_back(row);
        // Numbers run on without shared places: two characters with equal figures get 1 and 2.
        SetFigure(*row, "Place", Number(++place));
        SetFigure(*row, "Name", character->nickName);
        SetFigure(*row, "Kills", Number(character->Kills.Value()));
        SetFigure(*row, "Deaths", Number(character->Deaths.Value()));
        SetFigure(*row, "Assists", Number(static_cast<int>(character->assistToKillCharacters.size())));
        SetFigure(*row, "Damage", Number(static_cast<int>(character->CounterInGameDamage.Value())));
        // Set both ways, because a reused row may still show the frame from another character.
        if (GameObject* frame = row->FindChild("Frame"))
            frame->SetActive(character->isLocalUser);
    }
}

void MVPLeaderboardView::OnDisable() {
    // Rows are switched off rather than destroyed. A row may have gone in the meantime, hence the
    // test.
    for (const Ref<GameObject>& row : m_rows)
        if (row)
            row->SetActive(false);
    m_rows.clear();
}

void MVPScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnContinue", m_btnContinue);
    fields.Required("btnMVP", m_btnMVP);
    fields.Required("btnLeaderboard", m_btnLeaderboard);
    fields.Required("mvpView", m_mvpView);
    fields.Required("leaderboardView", m_leaderboardView);
}

void MVPScreen::OnStart() {
    ScreenBase::OnStart();
    m_btnContinue->OnClickEvent.Add(this, &MVPScreen::OnBtnContinue);
    m_btnMVP->OnClickEvent.Add(this, [this](TabButton&) { OpenMVPTab(); });
    m_btnLeaderboard->OnClickEvent.Add(this, [this](TabButton&) { OpenLeaderboardTab(); });
}

// Opens on the podium each time, whichever tab was open before.
void MVPScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(false);
    UI().EnableBackground(true);
    OpenMVPTab();
}

void MVPScreen::FrameStep() {
    // Reacts to the release, not the hold, so one press continues once. The win screen ignores the
    // gamepad until its own show has ended, so the same release cannot press a button there.
    if (Game::CoreHandle().Has<GamepadSystem>() &&
        Game::CoreHandle().GamepadSystem().MenuActionsSet().Confirm.WasReleased())
        OnBtnContinue();
}

void MVPScreen::OpenMVPTab() {
    OpenTab(/*mvp=*/true);
}

void MVPScreen::OpenLeaderboardTab() {
    OpenTab(/*mvp=*/false);
}

// Enabling a view makes it fill itself and disabling lets it clean up, so these two switches also
// drive the content.
void MVPScreen::OpenTab(bool mvp) {
    m_mvpView->SetActive(mvp);
    m_leaderboardView->SetActive(!mvp);
    (mvp ? m_btnMVP : m_btnLeaderboard)->MarkAsSelected(false);
    (mvp ? m_btnLeaderboard : m_btnMVP)->MarkAsUnSelected(false);
}

void MVPScreen::OnBtnContinue() {
    UI().Show<IWinScreen>(/*instantly=*/true);
}

} // namespace game
