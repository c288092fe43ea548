/*
 * Fills the panels of a result screen from match data: a player's figures, a character model and a
 * task row, with rank icons looked up from a rank index. Each panel is driven through its Bind.
 * Figures go from the character's counters into number texts that count up, while a model arrives
 * a frame or more later through a sequence. Disabling a panel ends what it still has running, and
 * the character panel also destroys the model it placed.
 */
#include "game/ui/match/result/win_screen_panels.h"

#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/data/api/character_data.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/meta/api/leagues_system.h"
#include "game/profile/api/profile_records.h"
#include "game/ui/framework/api/entity_preview.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

// With starts staggered by 0.25 s, the fourth figure begins at 0.75 s and ends at 2.25 s.
constexpr float k_countSeconds = 1.5f;
/// The final rank of the last league.
constexpr int k_finalRankId = 255;

} // namespace

// The final rank is answered before the ladder lookup, so 255 is not treated as an ordinary index.
const Sprite* TryGetRankIcon(int rankId) {
    if (!Game::CoreHandle().Has<ILeaguesSystem>())
        return nullptr;
    const LeaguesSystemConfig& ladder = Game::CoreHandle().LeaguesSystem().Ladder();
    if (rankId == k_finalRankId)
        return ladder.leagues.back().finalRankIcon;
    const RankConfig* rank = ladder.GetRankOfIndex(rankId);
    return rank ? rank->rankIcon : nullptr;
}

const Sprite* RankIconOrFirst(int rankId) {
    // A rank that exists but has no icon falls through to the first rank's too.
    if (const Sprite* icon = TryGetRankIcon(rankId))
        return icon;
    if (!Game::CoreHandle().Has<ILeaguesSystem>())
        return nullptr;
    const LeaguesSystemConfig& ladder = Game::CoreHandle().LeaguesSystem().Ladder();
    return ladder.leagues.empty() || ladder.leagues.front().ranks.empty()
               ? nullptr
               : ladder.leagues.front().ranks.front().rankIcon;
}

void StatisticsWinScreenDisplay::Describe(Fields& fields) {
    fields.Optional("txtNickname", m_txtNickname);
    fields.Required("txtKills", m_txtKills);
    fields.Required("txtHeadshots", m_txtHeadshots);
    fields.Required("txtAssists", m_txtAssists);
    fields.Required("txtDamage", m_txtDamage);
    fields.Optional("imgCurrentRankIcon", m_imgCurrentRankIcon);
}

void StatisticsWinScreenDisplay::OnCreate() {
    MakeNumbers();
}

// Runs from OnCreate and from Bind, whichever comes first. The four are made together, so m_kills
// stands for all of them, and a second call keeps the numbers that may already be counting.
void StatisticsWinScreenDisplay::MakeNumbers() {
    if (m_kills)
        return;
    m_kills = std::make_unique<NumberText>(*m_txtKills, false);
    m_headshots = std::make_unique<NumberText>(*m_txtHeadshots, false);
    m_assists = std::make_unique<NumberText>(*m_txtAssists, false);
    m_damage = std::make_unique<NumberText>(*m_txtDamage, false);
}

// The numbers are null if neither OnCreate nor Bind has run yet.
void StatisticsWinScreenDisplay::OnDisable() {
    for (NumberText* number : {m_kills.get(), m_headshots.get(), m_assists.get(), m_damage.get()})
        if (number)
            number->Kill();
}

// Takes the character as non-const because its assist list is emptied after being counted; binding
// the same character again would show 0 assists.
void StatisticsWinScreenDisplay::Bind(CharacterData& character, bool isNotForceExit) {
    // The screen binds it as it shows, which may come before this panel has been made.
    MakeNumbers();
    if (m_txtNickname)
        m_txtNickname->SetPlainText(character.nickName);
    // The totals are copied here, before the assist list is cleared below. Damage is cut to a
    // whole number, so 149.9 shows as 149. The order of the entries is the order in which the
    // figures start counting.
    const std::pair<NumberText*, int> figures[] = {
        {m_kills.get(), character.Kills.Value()},
        {m_headshots.get(), character.HeadShots.Value()},
        {m_damage.get(), static_cast<int>(character.CounterInGameDamage.Value())},
        {m_assists.get(), static_cast<int>(character.assistToKillCharacters.size())}};
    float delay = 0;
    for (const auto& [number, total] : figures) {
        // Both ends are 0 for a player who left, and no tween is started.
        number->SetValue(0, isNotForceExit ? total : 0);
        if (isNotForceExit)
            number->Tween(k_countSeconds, delay);
        delay += 0.25f;
    }
    // Its assists are counted now; the list is not read again.
    if (isNotForceExit)
        character.assistToKillCharacters.clear();
    // A rank index that names no rank shows the first rank's icon.
    if (m_imgCurrentRankIcon && Game::CoreHandle().Has<ILeaguesSystem>())
        m_imgCurrentRankIcon->SetSprite(RankIconOrFirst(character.startCharacterData.currentRankId));
}

void WinScreenCharacterDisplay::Describe(Fields& fields) {
    fields.Required("characterPreviewParent", m_characterPreviewParent);
    fields.Optional("goLoadingStatus", m_goLoadingStatus);
}

WinScreenCharacterDisplay& WinScreenCharacterDisplay::Bind(const CharacterData& character) {
    StartAsyncLoadingCharacterModel(character.characterId);
    return *this;
}

void WinScreenCharacterDisplay::StartAsyncLoadingCharacterModel(const std::string& characterId,
                                                                std::string_view requester) {
    // Stopped first so that two loads cannot both place a model under the same parent.
    m_asyncLoadingCharacterModelProcessing.Stop();
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(true);
    m_asyncLoadingCharacterModelProcessing = Start(LoadCharacter(characterId, std::string(requester)));
}

// Takes its strings by value: the sequence runs on after the caller has returned, when a reference
// or view could dangle.
Sequence WinScreenCharacterDisplay::LoadCharacter(std::string characterId, std::string requester) {
    if (const CharacterConfig* config = TryGetCharacterConfig(characterId)) {
        // A request stopped or replaced during this frame ends before its model is loaded.
        co_await NextFrame();
        if (const Template* model = LoadPreviewModel(*config, requester)) {
            // The old model goes only once the new template is there. An unknown character or a
            // failed load leaves the old one standing.
            DestroyModel();
            if (EntityPreview* preview = PlacePreviewModel(*model, *m_characterPreviewParent)) {
                preview->SetWorldSpaceUILayer();
                // Stored before the event is raised, so a listener that asks LoadedModel() gets
                // the new model.
                m_loadedCharacterPreviewModel = preview;
                OnModelPlacedEvent(*preview);
            }
        }
    }
    // The sequence ends by itself here.
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

void WinScreenCharacterDisplay::StopAsyncLoadingCharacterModel() {
    m_asyncLoadingCharacterModelProcessing.Stop();
    m_asyncLoadingCharacterModelProcessing = {};
    // A stopped sequence does not reach its own last lines, so the loading sign is hidden here.
    if (m_goLoadingStatus)
        m_goLoadingStatus->SetActive(false);
}

void WinScreenCharacterDisplay::DestroyModel() {
    if (EntityPreview* model = m_loadedCharacterPreviewModel.Get())
        model->Object().Destroy();
    m_loadedCharacterPreviewModel = nullptr;
}

void WinScreenCharacterDisplay::OnDisable() {
    if (World::Get().IsQuitting())
        return;
    // The load is stopped before the model is destroyed, so none can be placed on a disabled
    // panel.
    StopAsyncLoadingCharacterModel();
    DestroyModel();
}

void WinScreenTaskRow::Describe(Fields& fields) {
    fields.Required("txtDescription", m_txtDescription);
    fields.Required("txtProgress", m_txtProgress);
    fields.Optional("imgProgress", m_imgProgress);
    fields.Optional("goCompleted", m_goCompleted);
    fields.Optional("txtReward", m_txtReward);
}

void WinScreenTaskRow::Bind(const TaskConfig& task, const TaskData& state, float gainedInMatch) {
    // At least 1, which keeps the fill's division below from dividing by zero.
    const int target = std::max(1, static_cast<int>(task.valueToComplete));
    // Progress past the target is held at it: 12 of 10 with 3 gained reads "10/10  +3".
    const int done = std::clamp(static_cast<int>(state.taskValueProgress), 0, target);
    m_txtDescription->SetText(Translate(task.taskDescriptionKey, target));
    m_txtProgress->SetPlainText(gainedInMatch > 0
                                    ? fmt::format("{}/{}  +{}", done, target, static_cast<int>(gainedInMatch))
                                    : fmt::format("{}/{}", done, target));
    // Cast before dividing, since whole numbers would give 0 for 3 of 10 instead of 0.3.
    if (m_imgProgress)
        m_imgProgress->SetFillAmount(static_cast<float>(done) / static_cast<float>(target));
    if (m_goCompleted)
        m_goCompleted->SetActive(state.taskCompleted);
    // A task without rewards shows none.
    if (m_txtReward) {
        // Set both ways, so a row bound again to another task shows or hides its reward correctly.
        // The amount shown is that of the first reward.
        m_txtReward->Object().SetActive(!task.rewards.empty());
        if (!task.rewards.empty())
            m_txtReward->SetPlainText(fmt::format("+{}", task.rewards.front().amount));
    }
}

} // namespace game
