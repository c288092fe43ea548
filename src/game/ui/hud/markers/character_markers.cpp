/*
 * Keeps a label over the heads of other characters: enemy markers, teammate markers and nicknames,
 * built on one shared base. The base pairs characters with pooled labels in a list, filled from
 * the existing records when tracking starts and then from the added and left events; the derived
 * displays decide who qualifies, how a label is prepared and what must be undone on release. Both
 * kinds of marker are moved by the base's placement pass in the late step. Nicknames run their own
 * pass, which tests aim, distance and obstacles, then places the names so that none shown covers
 * another.
 */
#include "game/ui/hud/markers/character_markers.h"

#include <algorithm>
#include <cmath>

#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/shortcuts.h"
#include "game/ui/hud/stats/player_stats_presenter.h"
#include "platform/device/screen.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

/// Markers stand this far above the point around the head, in world units.
constexpr float k_markerLift = 0.1f;
/// How far the aim test reaches: anything the camera can show.
constexpr float k_aimRayLength = 2147483648.0f;

bool HasHub() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

const CharacterData* Local() {
    return Gameplay().LocalUserCharacterData();
}

// A missing handler counts as gone, so a caller that gets false may use the handler without
// testing it again.
bool IsGone(const CharacterData& character) {
    return !character.characterHandler || character.isDead || character.isLeftFromActiveMatch;
}

/// The character whose aim detector is the first thing that the ray hits, if any.
const ICharacterHandler* CharacterHitBy(const Ray& ray, float length, LayerMask layers) {
    const std::optional<RaycastHit> hit = Service<Physics>().Raycast(ray, length, {layers, Triggers::Hit});
    if (!hit || !hit->collider)
        return nullptr;
    // The collider may sit on a child of the object that carries the detector, so the search goes
    // up the hierarchy. If the first thing hit has no detector above it, the result is null: an
    // obstacle in these layers hides whoever stands behind it.
    const IAimDetector* detector = hit->collider->Object().FindInAncestors<IAimDetector>();
    return detector ? detector->CharacterHandler() : nullptr;
}

bool RayHitsCharacter(const Ray& ray, float length, LayerMask layers, const ICharacterHandler& character) {
    const ICharacterHandler* hit = CharacterHitBy(ray, length, layers);
    return hit && hit == &character;
}

} // namespace

ILocalCamera* CharacterLabelsDisplay::LocalCamera() {
    // Null until the local user has both a record and a handler; the placement passes then do
    // nothing for that frame.
    const CharacterData* local = Local();
    return local && local->characterHandler ? local->characterHandler->LocalCamera() : nullptr;
}

const CharacterData* CharacterLabelsDisplay::SpectatedCharacter(const ILocalCamera& camera) {
    return camera.SpectatedCharacterData.Value();
}

bool CharacterLabelsDisplay::ScreenPointOfHead(const ILocalCamera& camera, ICharacterHandler& character, float up,
                                               Vector3& point) {
    point = camera.Camera().WorldToScreenPoint(character.AroundHeadPoint().Position() + Vector3::Up() * up);
    const Screen& screen = Service<Screen>();
    // A point behind the camera can still project to coordinates within the screen, so the depth
    // is tested as well. The edges count as inside: on a screen 1920 wide, x = 1920 passes and x =
    // 1921 does not.
    return point.z > 0 && point.x >= 0 && point.y >= 0 && point.x <= float(screen.Width()) &&
           point.y <= float(screen.Height());
}

GameObject* CharacterLabelsDisplay::LabelOf(const CharacterData& character) const {
    const auto found =
        std::ranges::find(m_entries, &character, [](const Entry& entry) { return entry.character.Get(); });
    return found == m_entries.end() ? nullptr : found->label.Get();
}

void CharacterLabelsDisplay::StartTracking() {
    // Held by value, so the loop does not depend on the live list while labels are being made.
    const std::vector<CharacterData*> records = Gameplay().CharactersData();
    for (CharacterData* character : records)
        if (character)
            OnAddedCharacterData(*character);
    // Removing before adding leaves a single subscription however often tracking is started.
    Gameplay().OnAddedCharacterDataEvent.Remove(this, &CharacterLabelsDisplay::OnAddedCharacterData);
    Gameplay().OnAddedCharacterDataEvent.Add(this, &CharacterLabelsDisplay::OnAddedCharacterData);
    Gameplay().OnLeftRoomCharacterHandlerEvent.Remove(this, &CharacterLabelsDisplay::OnRemovedCharacterData);
    Gameplay().OnLeftRoomCharacterHandlerEvent.Add(this, &CharacterLabelsDisplay::OnRemovedCharacterData);
}

void CharacterLabelsDisplay::StopTracking() {
    Gameplay().OnAddedCharacterDataEvent.RemoveAll(this);
    Gameplay().OnLeftRoomCharacterHandlerEvent.RemoveAll(this);
}

void CharacterLabelsDisplay::OnAddedCharacterData(CharacterData& character) {
    // Whether a character qualifies is decided here, as its label is taken, and not again while
    // the label is in use.
    if (character.isLocalUser || !Qualifies(character))
        return;
    if (LabelOf(character)) {
        // The nicknames' message names its argument's type, the markers' their argument.
        const std::string_view argument = Name() == "PlayersNickNamesDisplay" ? "CharacterData" : "characterData";
        LogError("{}:OnAddedRemotePlayer(arg0:{}) failed to add character data - is already added", Name(), argument);
        return;
    }
    // When no label is to be had the character gets no entry, so entries start out with both
    // halves set.
    if (GameObject* label = TakeLabel(character))
        m_entries.push_back({&character, label});
}

// Switches the object off and no more. Displays that tie a binding or a subscription to a label
// override this and undo it there.
void CharacterLabelsDisplay::ReleaseLabel(Entry& entry) {
    if (GameObject* label = entry.label.Get())
        label->SetActive(false);
}

void CharacterLabelsDisplay::OnRemovedCharacterData(CharacterData& character) {
    const auto found =
        std::ranges::find(m_entries, &character, [](const Entry& entry) { return entry.character.Get(); });
    if (found == m_entries.end())
        return;
    // Released before the erase, which would leave the found position pointing at another entry or
    // past the end.
    ReleaseLabel(*found);
    m_entries.erase(found);
}

void CharacterLabelsDisplay::ReleaseAll() {
    for (Entry& entry : m_entries)
        ReleaseLabel(entry);
    m_entries.clear();
}

void CharacterLabelsDisplay::PlaceOverHeads() {
    const ILocalCamera* camera = LocalCamera();
    if (!camera)
        return;
    const CharacterData* spectated = SpectatedCharacter(*camera);
    // Runs from the back so that an erase moves only entries already visited: of three, erasing
    // index 1 shifts the old index 2 down, and index 0 is still to come.
    for (size_t i = m_entries.size(); i-- > 0;) {
        CharacterData* character = m_entries[i].character.Get();
        GameObject* label = m_entries[i].label.Get();
        if (!character || !label || HasGone(*character)) {
            ReleaseLabel(m_entries[i]);
            m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Not covered by the test above for teammates, whose HasGone does not look at the handler.
        // Such an entry is kept, and its label left alone, until a handler is there.
        if (!character->characterHandler || HoldsLabel(*character, *label))
            continue;
        Vector3 point;
        const bool seen = ScreenPointOfHead(*camera, *character->characterHandler, k_markerLift, point);
        // The spectated character gets no marker, since the camera is following it.
        label->SetActive(seen && character != spectated);
        if (label->IsActiveSelf())
            label->SetPosition({point.x, point.y, 0});
    }
}

// Enemy markers.

void EnemyMarkersDisplay::Describe(Fields& fields) {
    fields.Required("markersPool", m_markersPool);
}

void EnemyMarkersDisplay::OnEnable() {
    if (!HasHub())
        return;
    // Qualifying needs the running mode and the local user's team, so tracking waits for the
    // launch.
    Runner().WhenGameLaunched(this, &EnemyMarkersDisplay::OnGameLaunched);
}

void EnemyMarkersDisplay::OnGameLaunched() {
    const IGameMode* mode = RunningMode();
    // Enemy markers are a help of the tutorial; in other modes nothing is tracked and the list
    // stays empty.
    if (mode && mode->gameModeModificator == EGameModeModificator::Tutorial)
        StartTracking();
}

void EnemyMarkersDisplay::OnDisable() {
    if (!HasHub())
        return;
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    StopTracking();
    // The entries need no release one by one: enemy markers carry no binding, and the pool takes
    // them all back below.
    m_entries.clear();
    m_markersPool->ReleaseAll();
}

bool EnemyMarkersDisplay::Qualifies(const CharacterData& character) const {
    const IGameMode* mode = RunningMode();
    const CharacterData* local = Local();
    // An enemy is whoever the mode lets the local team damage, not simply a member of another
    // team. Without a mode or a local record nobody qualifies.
    return mode && local && mode->IsAllowedDamage(local->team, character.team);
}

bool EnemyMarkersDisplay::HasGone(const CharacterData& character) const {
    // Death counts as leaving here, so a dead enemy's entry is dropped, not just hidden.
    return IsGone(character);
}

GameObject* EnemyMarkersDisplay::TakeLabel(CharacterData&) {
    return m_markersPool->Get();
}

void EnemyMarkersDisplay::LateStep() {
    if (HasHub() && Runner().IsGameLaunched())
        PlaceOverHeads();
}

// Teammate markers.

void TeammateMarkersDisplay::Describe(Fields& fields) {
    fields.Required("markersPool", m_markersPool);
}

void TeammateMarkersDisplay::OnEnable() {
    if (!HasHub())
        return;
    Runner().WhenGameLaunched(this, &TeammateMarkersDisplay::OnGameLaunched);
}

void TeammateMarkersDisplay::OnGameLaunched() {
    StartTracking();
}

// Hiding lets go of every marker, so that none stays frozen into the next match.
void TeammateMarkersDisplay::OnDisable() {
    if (!HasHub())
        return;
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    StopTracking();
    ReleaseAll();
}

bool TeammateMarkersDisplay::Qualifies(const CharacterData& character) const {
    const IGameMode* mode = RunningMode();
    const CharacterData* local = Local();
    // In a mode without teams nobody is marked, even if the team values happen to match.
    return mode && local && mode->IsGameModeIsTeam() && character.team == local->team;
}

GameObject* TeammateMarkersDisplay::TakeLabel(CharacterData& character) {
    PlayerStatsPresenter* stats = m_markersPool->Get<PlayerStatsPresenter>();
    if (!stats)
        return nullptr;
    // The presenter is tied to this character until ReleaseLabel unbinds it, which has to happen
    // before the pooled object serves someone else.
    stats->Bind(character);
    return &stats->Object();
}

void TeammateMarkersDisplay::ReleaseLabel(Entry& entry) {
    if (GameObject* label = entry.label.Get()) {
        if (PlayerStatsPresenter* stats = label->Find<PlayerStatsPresenter>())
            stats->Unbind();
        label->SetActive(false);
    }
}

void TeammateMarkersDisplay::LateStep() {
    if (HasHub() && Runner().IsGameLaunched())
        PlaceOverHeads();
}

bool TeammateMarkersDisplay::HasGone(const CharacterData& character) const {
    // Death alone does not drop the entry, so a teammate who is revived still has its label.
    return character.isLeftFromActiveMatch;
}

bool TeammateMarkersDisplay::HoldsLabel(const CharacterData& character, const GameObject& label) const {
    // A fallen teammate whose bars have all gone from view keeps its label as it stands.
    const PlayerStatsPresenter* stats = label.Find<PlayerStatsPresenter>();
    return character.isDead && stats && stats->IsAllHidden();
}

// Nicknames.

void PlayersNickNamesDisplay::Describe(Fields& fields) {
    fields.Required("nickNamesPool", m_nickNamesPool);
    fields.Optional("enemyColor", m_enemyColor);
    fields.Optional("friendColor", m_friendColor);
    fields.Optional("distanceToHide", m_distanceToHide);
    fields.Optional("aimDetectorLayer", m_aimDetectorLayer);
    fields.Optional("fullSizeDistance", m_fullSizeDistance);
    fields.Optional("farScale", m_farScale);
    fields.Check(m_farScale > 0 && m_farScale <= 1, "farScale is a share of the full size, above 0 and at most 1");
}

std::string PlayersNickNamesDisplay::GetCharacterInfo(const CharacterData& character) {
    ICharacterHandler* handler = character.characterHandler.Get();
    const float health = handler ? handler->Stats().Health() : 0;
    const float armor = handler ? handler->Stats().Armor() : 0;
    // Fractions are cut, not rounded: 99.9 health prints as 99 and 0.4 as 0. KeepInfoCurrent cuts
    // the same way, and the two must agree for it to notice a change in the printed text.
    return fmt::format("{} HP[{}] ARM[{}]", character.nickName, int32_t(std::trunc(health)),
                       int32_t(std::trunc(armor)));
}

void PlayersNickNamesDisplay::OnEnable() {
    if (!HasHub())
        return;
    // Does not wait for the launch as the markers do: everyone qualifies, so neither the mode nor
    // the local record is needed to begin.
    StartTracking();
}

void PlayersNickNamesDisplay::OnDisable() {
    if (!HasHub())
        return;
    StopTracking();
    ReleaseAll();
}

bool PlayersNickNamesDisplay::Qualifies(const CharacterData&) const {
    return true;
}

GameObject* PlayersNickNamesDisplay::TakeLabel(CharacterData& character) {
    Label* label = m_nickNamesPool->Get<Label>();
    if (!label)
        return nullptr;
    // Another player's name is drawn as it was typed, never read as markup.
    label->SetPlainText(GetCharacterInfo(character));
    const CharacterData* local = Local();
    const IGameMode* mode = RunningMode();
    // The colour is chosen once, as the label is taken. Without a local record or a mode, and in a
    // PVP mode whatever the teams, it is the enemy colour.
    const bool isFriend = local && mode && character.team == local->team && !mode->IsGameModeIsPVP();
    label->SetColor(isFriend ? m_friendColor : m_enemyColor);
    // Paired with the removal in ReleaseLabel. A character with no handler yet is not subscribed,
    // and its text is then kept up by KeepInfoCurrent.
    if (ICharacterHandler* handler = character.characterHandler.Get())
        handler->Stats().OnDamageInfoEvent.Add(this, &PlayersNickNamesDisplay::OnUpdateCharacterInfo);
    // Hidden until a late step has found the character visible and given the name its place.
    EnableNickNameTxt(*label, false);
    return &label->Object();
}

void PlayersNickNamesDisplay::ReleaseLabel(Entry& entry) {
    // The subscription sits on the character's stats, so it is taken off while the entry still
    // leads to them.
    if (CharacterData* character = entry.character.Get())
        if (ICharacterHandler* handler = character->characterHandler.Get())
            handler->Stats().OnDamageInfoEvent.Remove(this, &PlayersNickNamesDisplay::OnUpdateCharacterInfo);
    CharacterLabelsDisplay::ReleaseLabel(entry);
}

void PlayersNickNamesDisplay::OnUpdateCharacterInfo(ICharacterHandler& character, float) {
    // The event brings the handler and not the record, so the entry is looked up through its
    // character's handler.
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.character && entry.character->characterHandler.Get() == &character;
    });
    if (found == m_entries.end()) {
        LogError("PlayersNickNamesDisplay::LateUpdate() characterNickNameOwner is null");
        return;
    }
    if (GameObject* object = found->label.Get())
        if (Label* label = object->Find<Label>())
            label->SetPlainText(GetCharacterInfo(*found->character));
}

void PlayersNickNamesDisplay::EnableNickNameTxt(Label& label, bool enable) {
    if (label.IsEnabled() != enable)
        label.SetEnabled(enable);
}

// A label is taken as the character's record is added, before its stats are set, and a revive or a heal restores them
// without a hit: so the text follows the figures whenever they change, not on damage alone. It is rebuilt only then.
void PlayersNickNamesDisplay::KeepInfoCurrent(Entry& entry, Label& label) {
    // The character and its handler must exist; both callers make sure with IsGone first.
    const ICharacterStats& stats = entry.character->characterHandler->Stats();
    const std::pair figures{int32_t(std::trunc(stats.Health())), int32_t(std::trunc(stats.Armor()))};
    // Compared as printed: a fall from 87.6 to 87.2 health leaves the text alone, while one from
    // 87.2 to 86.9 rebuilds it.
    if (entry.shownFigures == figures)
        return;
    entry.shownFigures = figures;
    label.SetPlainText(GetCharacterInfo(*entry.character));
}

// One ray serves every label of the frame: it is the same ray for each of them.
bool PlayersNickNamesDisplay::IsAimedAt(const ILocalCamera& camera, ICharacterHandler& character) {
    // Empty means that no ray has been cast this frame, while a null inside means that one was
    // cast and met no character. Keeping the two apart saves a miss from being cast again for the
    // next label.
    if (!m_aimedThisFrame) {
        const Transform& eye = camera.Camera().Object();
        m_aimedThisFrame = CharacterHitBy(Ray{eye.Position(), eye.Forward()}, k_aimRayLength, m_aimDetectorLayer);
    }
    return *m_aimedThisFrame && *m_aimedThisFrame == &character;
}

bool PlayersNickNamesDisplay::IsVisibleAsNearestWithObstacles(const ILocalCamera& camera,
                                                              ICharacterHandler& character) const {
    const Vector3 eye = camera.Camera().Object().Position();
    const Vector3 toPelvis = character.PelvisBone().Position() - eye;
    // Squares are compared to spare a root. A character exactly at the limit is already hidden.
    if (toPelvis.SqrLength() >= m_distanceToHide * m_distanceToHide)
        return false;
    // A vector of almost no length has no usable direction, so zero is passed in place of a
    // normalized one.
    const Vector3 direction = toPelvis.Length() <= 0.00001f ? Vector3::Zero() : toPelvis.Normalized();
    // The ray aims at the pelvis, and the character passes only if it is the first thing hit; a
    // wall or another character in between hides the name.
    return RayHitsCharacter(Ray{eye, direction}, m_distanceToHide, m_aimDetectorLayer, character);
}

float PlayersNickNamesDisplay::ScaleAt(float distance) const {
    const float span = m_distanceToHide - m_fullSizeDistance;
    // With full size up to 10, hiding at 50 and a far scale of 0.5, a distance of 30 gives a share
    // of 0.5 and a scale of 0.75. The clamp holds the far scale beyond 50, which an aimed
    // character can reach. If the two distances leave no span, the far scale applies throughout.
    const float share = span > 0 ? Clamp01((distance - m_fullSizeDistance) / span) : 1;
    return 1 + (m_farScale - 1) * share;
}

/// The texts still follow the figures, which costs nothing while these stand still.
void PlayersNickNamesDisplay::HideAll() {
    for (Entry& entry : m_entries) {
        GameObject* object = entry.label.Get();
        Label* label = object ? object->Find<Label>() : nullptr;
        if (!label)
            continue;
        // KeepInfoCurrent goes straight through the handler, so characters that are gone keep
        // their last text.
        if (entry.character && !IsGone(*entry.character))
            KeepInfoCurrent(entry, *label);
        EnableNickNameTxt(*label, false);
    }
}

void PlayersNickNamesDisplay::LateStep() {
    if (!HasHub())
        return;
    // Without a display nobody sees a label, and the rays that test what hides one would be cast for nothing.
    if (!FindService<Display>()) {
        HideAll();
        return;
    }
    const ILocalCamera* camera = LocalCamera();
    if (!camera)
        return;
    // Last frame's answer must go before any label asks, or the names would follow an old aim.
    m_aimedThisFrame.reset();
    const CharacterData* spectated = SpectatedCharacter(*camera);
    const Vector3 eye = camera->Camera().Object().Position();
    m_candidates.clear();
    for (Entry& entry : m_entries) {
        GameObject* object = entry.label.Get();
        Label* label = object ? object->Find<Label>() : nullptr;
        if (!label)
            continue;
        CharacterData* character = entry.character.Get();
        if (!character || IsGone(*character) || (spectated && character->id == spectated->id)) {
            EnableNickNameTxt(*label, false);
            continue;
        }
        // Done ahead of the visibility tests, so that a name coming back into view already has the
        // right figures.
        KeepInfoCurrent(entry, *label);
        ICharacterHandler& handler = *character->characterHandler;
        Vector3 point;
        const bool seen = ScreenPointOfHead(*camera, handler, 0, point);
        // Tested only for a head on screen, so no ray is cast when nobody is in view. An aimed
        // character is shown at any distance, whereas the others must be near and unobstructed.
        const bool aimed = seen && IsAimedAt(*camera, handler);
        if (!seen || !(aimed || IsVisibleAsNearestWithObstacles(*camera, handler))) {
            EnableNickNameTxt(*label, false);
            continue;
        }
        m_candidates.push_back({label, point, Distance(eye, handler.AroundHeadPoint().Position()), aimed});
    }
    PlaceWithoutOverlap();
}

void PlayersNickNamesDisplay::PlaceWithoutOverlap() {
    // Earlier candidates claim their place first, so the order decides who wins an overlap: the
    // aimed character, then the nearest. An aimed one at 60 goes before others at 10 and 20.
    std::ranges::sort(m_candidates, [](const Candidate& a, const Candidate& b) {
        return a.aimed != b.aimed ? a.aimed : a.distance < b.distance;
    });
    m_placed.clear();
    const Screen& screen = Service<Screen>();
    const float screenWidth = float(screen.Width());
    const float screenHeight = float(screen.Height());
    for (const Candidate& candidate : m_candidates) {
        GameObject& object = candidate.label->Object();
        const float scale = ScaleAt(candidate.distance);
        // Set before the world scale is read below, since the size in pixels depends on it.
        object.SetLocalScale({scale, scale, 1});
        // The drawn text, not the label's whole box: a short name leaves room for its neighbours.
        const float pixels = object.WorldScale().x;
        const float width = candidate.label->PreferredSize(Axis::Horizontal) * pixels;
        const float height = RectTransform::Of(object).Height() * pixels;
        // A character at the edge of the view keeps its whole name on screen, pushed in from the edge.
        const float x = std::clamp(candidate.point.x, width / 2, std::max(width / 2, screenWidth - width / 2));
        // The y is the lower edge of the name, so the room for its height is kept at the top.
        const float y = std::clamp(candidate.point.y, 0.0f, std::max(0.0f, screenHeight - height));
        object.SetPosition({x, y, 0});
        const Rect box{x - width / 2, y, width, height};
        const bool covers = std::ranges::any_of(m_placed, [&](const Rect& placed) { return placed.Overlaps(box); });
        EnableNickNameTxt(*candidate.label, !covers);
        // A hidden name claims no space: if the second overlaps the first and the third overlaps
        // only the second, the first and third are shown.
        if (!covers)
            m_placed.push_back(box);
    }
}

} // namespace game
