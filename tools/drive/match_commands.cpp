#include "game/app/api/application_state_context.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/match/modes/base/gm_base.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/match/mode/mode_screen.h"
#include "game/world/api/built_pieces.h"
#include "game/world/building/building_system_manager.h"
#include "game/world/building/place_detector_connection.h"
#include "game/world/building/place_preview_handle.h"
#include "game/world/environment/environment_object_health.h"
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "game/world/zone/blue_zone_area.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace game;

namespace {

constexpr double k_secondsToLobby = 60;
constexpr double k_secondsToControl = 90;
constexpr float k_defaultSecondsToResult = 900;
constexpr double k_secondsToScreen = 30;
/// The level unloads, and a deathmatch shows its podium first.
constexpr double k_secondsToWinScreen = 60;

/// What all clients of a room must agree on, and who leads it.
Node RoomFigures() {
    const Room* room = Net().CurrentRoom();
    const CountdownTimerNetwork* timer = RunningMode() ? RunningMode()->TryGetGameModeTimer() : nullptr;
    if (!room)
        return {};
    return Node::MakeMap({{"name", room->Name()},
                          {"players", room->PlayerCount()},
                          {"is_master", Net().IsMasterClient()},
                          {"is_offline", Net().IsOffline()},
                          {"seed", int{NetworkingRoom::GetSeedForRandom(room)}},
                          {"level", int{NetworkingRoom::GetGameModeLevelId(room)}},
                          {"timer_end", timer ? timer->GetNetworkedEndTime() : 0},
                          {"seconds_left", timer ? timer->TotalSeconds() : 0.0f}});
}

/// Where each character is and how it fares, as this client sees it: two clients of a room must agree.
Node CharacterFigures() {
    Node characters = Node::MakeArray();
    for (const auto& record : Gameplay().CharactersData()) {
        ICharacterHandler* character = record->characterHandler.Get();
        if (!character)
            continue;
        const Vector3 position = character->Root().Position();
        characters.Push(Node::MakeMap({{"id", int{record->id}},
                                       {"name", record->nickName},
                                       {"local", character->IsLocalActor()},
                                       {"position", Node::MakeArray({position.x, position.y, position.z})},
                                       {"health", character->Stats().Health()},
                                       {"armor", character->Stats().Armor()},
                                       {"dead", character->Stats().IsDead()}}));
    }
    return characters;
}

/// The pieces that stand, with their kind and cell, in an order that two clients share.
Node PieceFigures() {
    std::vector<const PlaceInstantiatedHandle*> pieces;
    for (const PlaceInstantiatedHandle* piece : World::Get().FindAll<PlaceInstantiatedHandle>())
        pieces.push_back(piece);
    const auto key = [](const PlaceInstantiatedHandle* piece) {
        const Vector3 at = piece->Object().Position();
        return std::tuple{at.x, at.y, at.z, piece->PlaceType()};
    };
    std::ranges::sort(pieces, {}, key);
    Node figures = Node::MakeArray();
    for (const PlaceInstantiatedHandle* piece : pieces) {
        const Vector3 at = piece->Object().Position();
        figures.Push(Node::MakeMap({{"kind", std::string(EnumName(piece->PlaceType()))},
                                    {"position", Node::MakeArray({at.x, at.y, at.z})},
                                    {"health", piece->HealthComponent() ? piece->HealthComponent()->Health() : 0.0f},
                                    {"mine", piece->PV().IsMine()}}));
    }
    return figures;
}

/// The local player's building mode and where its preview stands.
Node BuildingFigures() {
    const CharacterData* player = RunningMode() ? Gameplay().LocalUserCharacterData() : nullptr;
    ICharacterHandler* character = player ? player->characterHandler.Get() : nullptr;
    const auto* building =
        character ? dynamic_cast<BuildingSystemManager*>(character->BuildingSystemManager()) : nullptr;
    if (!building)
        return {};
    const PlacePreviewHandle* preview = building->CurrentPreviewSelectedPlace();
    const Vector3 at = building->SnappedPosition();
    return Node::MakeMap({{"enabled", building->BuildingSystemEnabled.Value()},
                          {"mode", building->BuildingModeEnabled.Value()},
                          {"piece", building->CurrentPreviewPlaceId.Value()},
                          {"snapped", Node::MakeArray({at.x, at.y, at.z})},
                          {"outside", building->IsOutsideAllowedArea()},
                          {"can_build", preview && preview->PlaceDetectorConnection().CanBuild()},
                          {"blue", preview && preview->IsDrawn() && preview->IsBlue()},
                          {"drawn", preview && preview->IsDrawn()}});
}

Node PositionOf(const Transform& place) {
    const Vector3 position = place.Position();
    return Node::MakeArray({position.x, position.y, position.z});
}

/// The loot boxes and the items on the ground, as this client sees them: two clients of a room must agree.
Node LootFigures() {
    Node boxes = Node::MakeArray();
    for (const LootBox* box : World::Get().FindAll<LootBox>())
        boxes.Push(Node::MakeMap({{"position", PositionOf(box->Object())}, {"opened", box->IsOpened()}}));
    Node pickups = Node::MakeArray();
    for (const NetworkItemPickup* pickup : World::Get().FindAll<NetworkItemPickup>())
        if (const ItemConfig* item = pickup->ItemConfig()) {
            // Each client shows its own player's look of a weapon.
            const auto* weapon = item->As<WeaponConfig>();
            pickups.Push(Node::MakeMap({{"item", weapon ? weapon->Origin().entityId : item->entityId},
                                        {"position", PositionOf(pickup->Object())}}));
        }
    return Node::MakeMap({{"boxes", std::move(boxes)}, {"pickups", std::move(pickups)}});
}

/// Follows the matches of a run, for `finish` and the report.
class MatchRecorder final : public Tracked {
public:
    MatchRecorder() {
        IGameProcessor& runner = Runner();
        runner.OnGameModeStartedEvent.Add(this, &MatchRecorder::OnStarted);
        runner.OnKilledActorByActorEvent.Add(this, &MatchRecorder::OnKilled);
        runner.OnCompletedGameResultEvent.Add(this, [this](IGameMode&, EGameModeResult result) { m_result = result; });
    }

    bool HasResult() const { return m_result.has_value(); }

    void AddFigures(Node& report) const {
        report.Set("mode", m_modeId.empty() ? Node() : Node(m_modeId));
        report.Set("characters", std::ssize(Gameplay().CharactersData()));
        report.Set("alive", Gameplay().GetLiveCharactersCount());
        report.Set("result", m_result ? Node(std::string(EnumName(*m_result))) : Node());
        report.Set("kills", Gameplay().KillsCounterInMatch.Value());
        report.Set("kills_by_weapon", m_killsByWeapon);
        report.Set("zone_stages", BlueZoneArea::StagesBegun());
        report.Set("room", RoomFigures());
        report.Set("character_states", CharacterFigures());
        report.Set("pieces", PieceFigures());
        report.Set("building", BuildingFigures());
        report.Set("loot", LootFigures());
        report.Set("gold", Profile().Gold.Value());
        report.Set("xp", Profile().Exp.Value());
    }

private:
    void OnStarted(IGameMode& mode) {
        m_modeId = mode.id;
        m_result.reset();
        m_killsByWeapon = 0;
    }

    void OnKilled(CharacterData&, CharacterData&, CharacterDamageTagDetector, const WeaponConfig* weapon) {
        m_killsByWeapon += weapon ? 1 : 0;
    }

    std::string m_modeId;
    std::optional<EGameModeResult> m_result;
    int m_killsByWeapon = 0;
};

bool HasRunner() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

bool IsInLobby() {
    return HasRunner() && Game::State().CurrentState() && !RunningMode() &&
           !Game::CoreHandle().Connection().ConnectionProcessingActive();
}

bool HasControl() {
    const IGameMode* mode = RunningMode();
    if (!mode || mode->State() != EGameModeState::Processing)
        return false;
    const CountdownTimerNetwork* timer = mode->TryGetGameModeTimer();
    return !timer || timer->IsSynchronized();
}

/// The shown button of a mode on the mode screen; a party's mode has none outside a party, nor has the tutorial.
const GameObject* ModeButtonOf(std::string_view modeId) {
    for (const ModeButton* button : World::Get().FindAll<ModeButton>())
        if (button->GetGameModeID().id == modeId && button->Object().IsActiveInHierarchy())
            return &button->Object();
    return nullptr;
}

/// As a player would: Play on the main menu, the mode's button and Go on the mode screen.
void Match(Driver& driver, Arguments& arguments) {
    const std::string modeId(arguments.Word());
    driver.RunUntil(IsInLobby, k_secondsToLobby, "the lobby");
    if (!Game::Config().TryGetGameModeById(modeId))
        throw CommandError(fmt::format("there is no mode '{}'", modeId));

    if (!UI().IsActiveScreen<IModeScreen>()) {
        WaitForScreen(driver, "MainMenuScreen", k_secondsToScreen);
        ClickElement(driver, "MainMenuScreen/Play");
    }
    WaitForScreen(driver, "ModeScreen", k_secondsToScreen);
    if (const GameObject* button = ModeButtonOf(modeId))
        ClickElement(driver, fmt::format("ModeScreen/{}", button->Name()));
    else
        Profile().SelectedGameModeId.Set(modeId);
    ClickElement(driver, "ModeScreen/Go");
    driver.RunUntil(HasControl, k_secondsToControl, "the match to begin");
    if (RunningMode()->id != modeId)
        throw CommandError(fmt::format("the game started '{}' instead; try --skip-tutorial", RunningMode()->id));
}

/// To the result, on from the MVP podium where there is one, then from the win screen back to the main menu.
void Finish(Driver& driver, Arguments& arguments) {
    driver.RunUntil([] { return HasRunner() && Service<MatchRecorder>().HasResult(); },
                    arguments.NumberOr(k_defaultSecondsToResult), "the match's result");
    driver.RunUntil([] { return UI().IsActiveScreen<IMVPScreen>() || UI().IsActiveScreen<IWinScreen>(); },
                    k_secondsToWinScreen, "the result screens");
    if (UI().IsActiveScreen<IMVPScreen>()) {
        WaitForScreen(driver, "MVPScreen", k_secondsToScreen);
        ClickElement(driver, "MVPScreen/Continue");
    }
    WaitForScreen(driver, "WinScreen", k_secondsToWinScreen);
    ClickElement(driver, "WinScreen/Home");
    WaitForScreen(driver, "MainMenuScreen", k_secondsToScreen);
}

ICharacterHandler& Player() {
    const CharacterData* player = RunningMode() ? Gameplay().LocalUserCharacterData() : nullptr;
    if (!player || !player->characterHandler)
        throw CommandError("the player has no character");
    return *player->characterHandler;
}

/// As if the player had picked it up: a firearm comes loaded.
void Give(Driver&, Arguments& arguments) {
    const std::string id(arguments.Word());
    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id);
    if (!item)
        throw CommandError(fmt::format("there is no item '{}'", id));
    const auto* firearm = item->As<RaycastWeaponConfig>();
    const int rounds = firearm ? firearm->reloadConfig->clipSize : 0;
    if (!Player().ItemsStorage().TryPushItem(item, static_cast<int>(arguments.NumberOr(1)), rounds))
        throw CommandError(fmt::format("the player has no room for '{}'", id));
}

void Take(Driver&, Arguments& arguments) {
    const std::string id(arguments.Word());
    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id);
    if (!item || !Player().ItemsStorage().TryPopItem(item, static_cast<int>(arguments.NumberOr(1))))
        throw CommandError(fmt::format("the player holds no '{}'", id));
}

/// As if from a fall.
void Hurt(Driver&, Arguments& arguments) {
    Player().Stats().TryApplyDamage(arguments.Number(), nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                    DamageSourceType::Default);
}

} // namespace

/// `pieces COUNT [SECONDS]`: so many built pieces stand within that time, 2 s by default.
void Pieces(Driver& driver, Arguments& arguments) {
    const auto count = static_cast<std::size_t>(arguments.Number());
    const auto standing = [] { return World::Get().FindAll<PlaceInstantiatedHandle>().size(); };
    driver.RunUntil([&] { return standing() == count; }, arguments.NumberOr(2), fmt::format("{} built pieces", count));
}

void AddMatchCommands(Driver& driver) {
    driver.AddCommand("pieces", Pieces);
    driver.AddCommand("match", Match);
    driver.AddCommand("finish", Finish);
    driver.AddCommand("give", Give);
    driver.AddCommand("take", Take);
    driver.AddCommand("hurt", Hurt);

    // The recorder must listen before the first match, however that is started.
    struct Owner : Tracked {};
    const Owner* owner = &Service<Owner>();
    World::Get().On(Phase::Devices).Add(owner, [] {
        if (HasRunner())
            Service<MatchRecorder>();
    });
    driver.OnReportEvent.Add(owner, [](Node& report) {
        if (const MatchRecorder* recorder = FindService<MatchRecorder>())
            recorder->AddFigures(report);
    });
}

} // namespace tools
