#include <cxxabi.h>

#include "game/ai/brain/bot_ai.h"
#include "game/ai/brain/brains.h"
#include "game/app/api/application_state_context.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/combat/holder.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/core/hub/character_handler.h"
#include "game/character/motion/api/character_skydiving.h"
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
#include "platform/input/input_injector.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "tools/drive/commands.h"
#include "tools/drive/round_counter.h"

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
                          {"bot_skill", NetworkingRoom::GetAiDifficultyFactor(room)},
                          {"level", int{NetworkingRoom::GetGameModeLevelId(room)}},
                          {"timer_end", timer ? timer->GetNetworkedEndTime() : 0},
                          {"seconds_left", timer ? timer->TotalSeconds() : 0.0f}});
}

/// What fills each of a character's slots, and how many of it.
Node ItemFigures(ICharacterHandler& character) {
    Node items = Node::MakeArray();
    for (const Ref<ItemDataInStorage>& item : character.InventorySlots().SlotsItems())
        items.Push(item && item->itemConfig
                       ? fmt::format("{} x{}", item->itemConfig->entityId, item->itemCounter.Count.Value())
                       : std::string("-"));
    return items;
}

/// The eye's distance to the axis of the character's own capsule: under the capsule's radius, it is inside the body.
float EyeToBody(ICharacterHandler& character) {
    const auto* body = character.Root().Object().Find<CharacterController>();
    const Vector3 eye = character.CharacterCamera().CompCameraTransform().Position();
    if (!body)
        return std::numeric_limits<float>::infinity();
    const Vector3 feet = character.Root().Position();
    const float lowest = feet.y + body->Radius();
    const float highest = feet.y + std::max(body->Height() - body->Radius(), body->Radius());
    return Distance(eye, feet.WithY(Clamp(eye.y, lowest, highest)));
}

/// What is wrong with the player's view this frame, if anything: the eye inside the character's own body or inside a
/// solid collider that the camera keeps out of, the view pitched past the camera's limits, or turned upside down.
std::optional<std::string> CameraFault(ICharacterHandler& player) {
    // The recoil kicks the view a little past the pitch limits.
    constexpr float k_recoilDegrees = 6;
    const ICharacterCamera& camera = player.CharacterCamera();
    const CharacterCameraConfig& config = camera.Config();
    const Transform& eye = camera.CompCameraTransform();
    const Vector3 at = eye.Position();
    const Vector3 view = eye.Forward();
    const float pitch = std::asin(Clamp(view.y, -1, 1)) * k_radiansToDegrees;
    if (const float inBody = EyeToBody(player); inBody < player.Root().Object().Require<CharacterController>().Radius())
        return fmt::format("the eye at ({:.2f}, {:.2f}, {:.2f}) is inside the character, {:.2f} m from its axis", at.x,
                           at.y, at.z, inBody);
    if (pitch > -config.minRotationX + k_recoilDegrees || pitch < -config.maxRotationX - k_recoilDegrees)
        return fmt::format("the view pitches {:.1f} degrees, past the camera's limits", pitch);
    if (eye.Up().y < 0)
        return "the view is upside down";
    Collider* inside[1];
    const std::span<Collider*> props = Service<Physics>().OverlapSphere(at, config.nearClipPlane / 2, inside,
                                                                        {config.collisionLayers, Triggers::Ignore});
    if (!props.empty())
        return fmt::format("the eye at ({:.2f}, {:.2f}, {:.2f}) is inside {}", at.x, at.y, at.z,
                           props.front()->Object().Path());
    return std::nullopt;
}

/// Where each character is and how it fares, as this client sees it: two clients of a room must agree.
Node CharacterFigures() {
    Node characters = Node::MakeArray();
    for (const auto& record : Gameplay().CharactersData()) {
        ICharacterHandler* character = record->characterHandler.Get();
        if (!character)
            continue;
        const Vector3 position = character->Root().Position();
        Node figures = Node::MakeMap({{"id", int{record->id}},
                                      {"name", record->nickName},
                                      {"local", character->IsLocalActor()},
                                      {"team", static_cast<int>(record->team)},
                                      {"position", Node::MakeArray({position.x, position.y, position.z})},
                                      {"health", character->Stats().Health()},
                                      {"armor", character->Stats().Armor()},
                                      {"dead", character->Stats().IsDead()},
                                      {"kills", record->Kills.Value()},
                                      {"deaths", record->Deaths.Value()},
                                      {"slot", character->InventorySlots().IndexOfCurrentActiveSlot.Value()},
                                      {"items", ItemFigures(*character)}});
        // Where the player's view is and points, by which a script can aim, and how near the eye stands to the
        // camera's pivot and to the character's own body.
        if (record == Gameplay().LocalUserCharacterData()) {
            const ICharacterCamera& camera = character->CharacterCamera();
            const Vector3 from = camera.CompCameraTransform().Position();
            const Vector3 view = camera.CompCameraTransform().Forward();
            figures.Set("eye", Node::MakeArray({from.x, from.y, from.z}));
            figures.Set("view", Node::MakeArray({view.x, view.y, view.z}));
            figures.Set("eye_to_pivot", Distance(from, camera.CompRot().Position()));
            figures.Set("eye_to_body", EyeToBody(*character));
        }
        characters.Push(std::move(figures));
    }
    return characters;
}

/// Each team's score and the ids of those alive, as this client counts them: it tells who won.
Node StandingFigures() {
    if (!RunningMode())
        return {};
    Node teams = Node::MakeArray();
    for (const TeamData* team : Gameplay().Teams())
        teams.Push(Node::MakeMap({{"team", static_cast<int>(team->team)}, {"score", team->Score.Value()}}));
    std::vector<int> ids;
    for (const auto& record : Gameplay().CharactersData())
        if (record->IsLive())
            ids.push_back(record->id);
    std::ranges::sort(ids);
    Node alive = Node::MakeArray();
    for (const int id : ids)
        alive.Push(id);
    return Node::MakeMap({{"teams", std::move(teams)}, {"alive", std::move(alive)}});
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
std::ptrdiff_t OpenBoxes() {
    return std::ranges::count_if(World::Get().FindAll<LootBox>(), &LootBox::IsOpened);
}

Node LootFigures() {
    Node boxes = Node::MakeArray();
    for (const LootBox* box : World::Get().FindAll<LootBox>())
        boxes.Push(Node::MakeMap({{"position", PositionOf(box->Object())}, {"opened", box->IsOpened()}}));
    Node pickups = Node::MakeArray();
    for (const NetworkItemPickup* pickup : World::Get().FindAll<NetworkItemPickup>())
        if (const ItemConfig* item = pickup->ItemConfig()) {
            // Each client shows its own player's look of a weapon.
            const auto* weapon = item->As<WeaponConfig>();
            pickups.Push(Node::MakeMap({{"view", pickup->View().Id()},
                                        {"item", weapon ? weapon->Origin().entityId : item->entityId},
                                        {"position", PositionOf(pickup->Object())}}));
        }
    return Node::MakeMap({{"boxes", std::move(boxes)}, {"pickups", std::move(pickups)}});
}

/// The zone's centre and radius now, and the centres that its stages shrink to, which every client of a room computes
/// alike; null without a zone.
Node ZoneFigures() {
    const BlueZoneArea* zone = BlueZoneArea::Instance();
    if (!zone)
        return Node();
    Node centres = Node::MakeArray();
    for (const Vector3 centre : zone->TargetPoints())
        centres.Push(Node::MakeArray({centre.x, centre.z}));
    const Vector3 origin = BlueZoneArea::OriginArea();
    return Node::MakeMap({{"centre", Node::MakeArray({origin.x, origin.z})},
                          {"radius", BlueZoneArea::Radius()},
                          {"stage_centres", std::move(centres)}});
}

/// The name of a class, without its namespace.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    std::string_view text = status == 0 ? name.get() : type.name();
    if (const auto colons = text.rfind("::"); colons != std::string_view::npos)
        text.remove_prefix(colons + 2);
    return std::string(text);
}

/// The bot's plan from its main brain down to the action that runs, such as "DefaultActionPlanner > PatrolAction".
std::string WhatItDoes(const CharacterHandler& character) {
    const BotAI* mind = character.BotAI();
    if (!mind)
        return "no mind";
    std::string doing;
    for (const ActionPlanner* planner = &mind->Brain(); planner;) {
        const IActionBase* action = planner->CurrentAction();
        if (!action)
            return doing + (doing.empty() ? "no plan" : "nothing");
        doing += ClassName(typeid(*action));
        planner = dynamic_cast<const ActionPlanner*>(action);
        if (planner)
            doing += " > ";
    }
    return doing;
}

/// True the first time that a character's life is seen by a watcher, which keeps it beside what it follows of that
/// character: a new character at the address of one that is gone must be listened to as well.
bool IsNewLife(platform::Life& listened, platform::Life life) {
    if (listened == life)
        return false;
    listened = life;
    return true;
}

/// How the bots of a match fight and move: the rounds that they fire and the hits that they land, how long a bot takes
/// from its first hit on another to the kill, and which of them stand still for long after the drop.
class BotWatch final : public Tracked {
public:
    void Reset() {
        m_rounds.Reset();
        m_watched.clear();
        m_stuck.clear();
        m_stuckBots.clear();
        m_hits = 0;
        m_firearmHits = 0;
        m_firstHits.clear();
        m_secondsToKill = Node::MakeArray();
        m_secondsToKillByFirearm = Node::MakeArray();
        m_secondsToKillAlone = Node::MakeArray();
        m_kills = Node::MakeArray();
        m_attackers.clear();
        m_damage.clear();
    }

    void OnKilled(const CharacterData& victim, const CharacterData& killer, const WeaponConfig& weapon) {
        const auto found = m_firstHits.find({killer.characterHandler.Get(), victim.characterHandler.Get()});
        if (found == m_firstHits.end())
            return;
        const float seconds = std::round((Time::Now() - found->second) * 10) / 10;
        m_secondsToKill.Push(seconds);
        if (weapon.As<RaycastWeaponConfig>())
            m_secondsToKillByFirearm.Push(seconds);
        const auto attackers = m_attackers.find(victim.characterHandler.Get());
        if (attackers != m_attackers.end() && attackers->second.size() == 1)
            m_secondsToKillAlone.Push(seconds);
        m_firstHits.erase(found);
        m_kills.Push(KillFigures(victim, killer, weapon, seconds));
    }

    /// A victim's next life starts with nobody's hits on it.
    void OnDied(const CharacterData& victim) {
        ICharacterHandler* character = victim.characterHandler.Get();
        m_attackers.erase(character);
        std::erase_if(m_damage, [character](const auto& entry) { return entry.first.second == character; });
        std::erase_if(m_firstHits, [character](const auto& entry) { return entry.first.second == character; });
    }

    /// Once a frame while a match runs.
    void Step() {
        const float now = Time::Now();
        for (const auto& record : Gameplay().CharactersData()) {
            ICharacterHandler* character = record->characterHandler.Get();
            if (!character || !character->IsDynamicBot())
                continue;
            Watched& watched = m_watched[character];
            if (IsNewLife(watched.listened, record->characterHandler.GetLife()))
                Listen(*character);
            CountRounds(*character);
            if (record->IsLive())
                Follow(*character, now, watched.place);
        }
    }

    void AddFigures(Node& report) const {
        report.Set("bot_rounds_fired", m_rounds.Fired());
        report.Set("bot_hits", m_hits);
        report.Set("bot_firearm_hits", m_firearmHits);
        report.Set("bot_seconds_to_kill", m_secondsToKill);
        report.Set("bot_seconds_to_kill_by_firearm", m_secondsToKillByFirearm);
        report.Set("bot_seconds_to_kill_alone", m_secondsToKillAlone);
        report.Set("bot_kills", m_kills);
        Node stuck = Node::MakeArray();
        for (const auto& [name, position, doing] : m_stuck)
            stuck.Push(Node::MakeMap({{"name", name},
                                      {"position", Node::MakeArray({position.x, position.y, position.z})},
                                      {"doing", doing}}));
        report.Set("bots_stuck", std::move(stuck));
    }

private:
    /// A bot that has not gone this far in this long, once the drop is over, is stuck.
    static constexpr float k_stuckDistance = 1.5f;
    static constexpr float k_stuckSeconds = 45;

    struct Place {
        Vector3 position;
        float since = 0;
    };

    /// One bot, looked up once a frame: the life whose damage is heard, and where it has stood since when while alive.
    struct Watched {
        platform::Life listened;
        std::optional<Place> place;
    };

    /// What one attacker has done to one victim in the victim's life.
    struct Damage {
        int hits = 0;
        float damage = 0;
        bool firstWithMelee = false;
        float firstDistance = 0;
        /// The victim's health and armour left just before the attacker's first hit.
        float victimBefore = 0;
    };

    /// One counted kill: how the killer came to it, and how much others had done to the victim.
    Node KillFigures(const CharacterData& victim, const CharacterData& killer, const WeaponConfig& weapon,
                     float seconds) const {
        const ICharacterHandler* victimHandler = victim.characterHandler.Get();
        const ICharacterHandler* killerHandler = killer.characterHandler.Get();
        Damage own;
        // The map runs in the order of the characters' addresses; a sum in double is exact for a match's damage, so it
        // comes out the same whatever that order.
        double others = 0;
        for (const auto& [pair, done] : m_damage) {
            if (pair.second != victimHandler)
                continue;
            if (pair.first == killerHandler)
                own = done;
            else
                others += done.damage;
        }
        const float distance = victimHandler && killerHandler
                                   ? Distance(victimHandler->Root().Position(), killerHandler->Root().Position())
                                   : -1.f;
        const auto round1 = [](float value) { return std::round(value * 10) / 10; };
        return Node::MakeMap({{"weapon", weapon.Origin().entityId},
                              {"seconds", seconds},
                              {"killer_hits", own.hits},
                              {"killer_damage", round1(own.damage)},
                              {"others_damage", round1(static_cast<float>(others))},
                              {"first_hit_melee", own.firstWithMelee},
                              {"first_hit_distance", round1(own.firstDistance)},
                              {"victim_before_first_hit", round1(own.victimBefore)},
                              {"distance", round1(distance)}});
    }

    void Listen(ICharacterHandler& character) {
        character.Stats().OnDamageFromSourceEvent.Add(
            this, [this, &character](ICharacterHandler& source, float damage) { OnHit(source, character, damage); });
    }

    void OnHit(ICharacterHandler& source, ICharacterHandler& victim, float damage) {
        if (damage <= 0)
            return;
        m_attackers[&victim].insert(&source);
        Damage& done = m_damage[{&source, &victim}];
        if (done.hits++ == 0) {
            done.firstWithMelee = source.WeaponManager().CurrentWeaponIsMelee();
            done.firstDistance = Distance(source.Root().Position(), victim.Root().Position());
            // The event comes once the damage is taken.
            done.victimBefore = victim.Stats().Health() + victim.Stats().Armor() + damage;
        }
        done.damage += damage;
        if (!source.IsDynamicBot())
            return;
        ++m_hits;
        if (source.WeaponManager().CurrentWeaponIsFirearm())
            ++m_firearmHits;
        m_firstHits.try_emplace({&source, &victim}, Time::Now());
    }

    void CountRounds(ICharacterHandler& character) {
        for (const Ref<ItemDataInStorage>& slot : character.InventorySlots().SlotsItems())
            if (slot && slot->itemConfig && slot->itemConfig->As<RaycastWeaponConfig>())
                m_rounds.Look(*slot);
    }

    void Follow(ICharacterHandler& character, float now, std::optional<Place>& place) {
        const Vector3 position = character.Root().Position();
        if (!place || Distance(position, place->position) > k_stuckDistance ||
            !character.Skydiving().SkydiveCompleted()) {
            place = Place{position, now};
            return;
        }
        if (now - place->since > k_stuckSeconds && m_stuckBots.insert(&character).second)
            m_stuck.push_back({character.CharacterData() ? character.CharacterData()->nickName : "", position,
                               WhatItDoes(dynamic_cast<const CharacterHandler&>(character))});
    }

    RoundCounter m_rounds;
    /// The record's reference knows the character's life, which the character's interface could only tell by a cross
    /// cast.
    std::unordered_map<const ICharacterHandler*, Watched> m_watched;
    std::unordered_set<const ICharacterHandler*> m_stuckBots;
    struct Stuck {
        std::string name;
        Vector3 position;
        std::string doing;
    };
    std::vector<Stuck> m_stuck;
    int m_hits = 0;
    /// Of those, the hits of a bot with a firearm in hand, against the rounds fired.
    int m_firearmHits = 0;
    /// Attacker and victim.
    std::map<std::pair<const ICharacterHandler*, const ICharacterHandler*>, float> m_firstHits;
    Node m_secondsToKill = Node::MakeArray();
    Node m_secondsToKillByFirearm = Node::MakeArray();
    /// Of kills in which the killer was the only one to hit the victim.
    Node m_secondsToKillAlone = Node::MakeArray();
    std::unordered_map<const ICharacterHandler*, std::unordered_set<const ICharacterHandler*>> m_attackers;
    /// Attacker and victim, over the victim's life.
    std::map<std::pair<const ICharacterHandler*, const ICharacterHandler*>, Damage> m_damage;
    Node m_kills = Node::MakeArray();
};

/// How a match is paced, in seconds from its start: when the players had control, when each character landed from its
/// skydive, and for each life of a character (from control, or from its respawn) how long it lasted before another
/// character first hit it.
class PaceWatch final : public Tracked {
public:
    void Reset(float startedAt) {
        m_startedAt = startedAt;
        m_controlAt.reset();
        m_watched.clear();
        m_landed = Node::MakeArray();
        m_secondsToFirstHit = Node::MakeArray();
    }

    /// Once a frame while a match runs.
    void Step(bool hasControl) {
        const float now = Time::Now();
        if (hasControl && !m_controlAt)
            m_controlAt = now;
        for (const auto& record : Gameplay().CharactersData()) {
            ICharacterHandler* character = record->characterHandler.Get();
            if (!character)
                continue;
            Watched& watched = m_watched[character];
            if (IsNewLife(watched.listened, record->characterHandler.GetLife()))
                Listen(*character);
            Life& life = watched.life;
            const bool live = m_controlAt && record->IsLive();
            if (live && !life.live)
                life = {.since = now, .live = true, .wasHit = false, .landed = life.landed, .flew = life.flew};
            life.live = live;
            const bool landed = character->Skydiving().SkydiveCompleted();
            life.flew = life.flew || !landed;
            if (live && landed && life.flew && !life.landed) {
                life.landed = true;
                m_landed.Push(std::round((now - m_startedAt) * 10) / 10);
            }
        }
    }

    void AddFigures(Node& report) const {
        report.Set("control_seconds", m_controlAt ? Node(std::round((*m_controlAt - m_startedAt) * 10) / 10) : Node());
        report.Set("landed_seconds", m_landed);
        report.Set("seconds_to_first_hit", m_secondsToFirstHit);
    }

private:
    struct Life {
        float since = 0;
        bool live = false;
        bool wasHit = false;
        bool landed = false;
        bool flew = false;
    };

    /// One character, looked up once a frame: the life whose damage is heard, and its present life in the match.
    struct Watched {
        platform::Life listened;
        Life life;
    };

    void Listen(ICharacterHandler& character) {
        character.Stats().OnDamageFromSourceEvent.Add(this, [this, &character](ICharacterHandler&, float damage) {
            Life& life = m_watched[&character].life;
            if (damage <= 0 || !life.live || life.wasHit)
                return;
            life.wasHit = true;
            m_secondsToFirstHit.Push(std::round((Time::Now() - life.since) * 10) / 10);
        });
    }

    float m_startedAt = 0;
    std::optional<float> m_controlAt;
    std::unordered_map<const ICharacterHandler*, Watched> m_watched;
    Node m_landed = Node::MakeArray();
    Node m_secondsToFirstHit = Node::MakeArray();
};

/// Follows the matches of a run, for `finish` and the report.
class MatchRecorder final : public Tracked {
public:
    MatchRecorder() {
        IGameProcessor& runner = Runner();
        runner.OnGameModeStartedEvent.Add(this, &MatchRecorder::OnStarted);
        runner.OnKilledActorByActorEvent.Add(this, &MatchRecorder::OnKilled);
        runner.OnCompletedGameResultEvent.Add(this, [this](IGameMode&, EGameModeResult result) {
            m_result = result;
            m_resultAt = Time::Now();
            m_boxesOpened = OpenBoxes();
            m_zoneStages = BlueZoneArea::StagesBegun();
            m_standing = StandingFigures();
            m_charactersAtResult = CharacterFigures();
        });
    }

    void Step(bool hasControl) {
        if (!RunningMode() || m_result)
            return;
        m_bots.Step();
        m_pace.Step(hasControl);
        if (const Room* room = Net().CurrentRoom())
            m_botSkill = NetworkingRoom::GetAiDifficultyFactor(room);
    }

    bool HasResult() const { return m_result.has_value(); }

    void AddFigures(Node& report) const {
        report.Set("mode", m_modeId.empty() ? Node() : Node(m_modeId));
        report.Set("characters", std::ssize(Gameplay().CharactersData()));
        report.Set("alive", Gameplay().GetLiveCharactersCount());
        report.Set("result", m_result ? Node(std::string(EnumName(*m_result))) : Node());
        report.Set("kills", Gameplay().KillsCounterInMatch.Value());
        report.Set("kills_by_weapon", m_killsByWeapon);
        report.Set("kill_seconds", m_killSeconds);
        report.Set("result_seconds", m_result ? Node(std::round((m_resultAt - m_startedAt) * 10) / 10) : Node());
        report.Set("bot_skill", m_botSkill ? Node(*m_botSkill) : Node());
        m_pace.AddFigures(report);
        report.Set("deaths", m_deaths);
        report.Set("standing", m_result ? m_standing : StandingFigures());
        report.Set("result_character_states", m_result ? m_charactersAtResult : Node());
        // Counted as the result came, since the level goes with the win screen.
        report.Set("boxes_opened", m_result ? m_boxesOpened : OpenBoxes());
        m_bots.AddFigures(report);
        report.Set("zone_stages", m_result ? m_zoneStages : BlueZoneArea::StagesBegun());
        report.Set("room", RoomFigures());
        report.Set("character_states", CharacterFigures());
        report.Set("pieces", PieceFigures());
        report.Set("building", BuildingFigures());
        report.Set("loot", LootFigures());
        report.Set("zone", ZoneFigures());
        report.Set("gold", Profile().Gold.Value());
        report.Set("xp", Profile().Exp.Value());
    }

private:
    void OnStarted(IGameMode& mode) {
        m_modeId = mode.id;
        m_result.reset();
        m_killsByWeapon = 0;
        m_killSeconds = Node::MakeArray();
        m_deaths = Node::MakeArray();
        m_startedAt = Time::Now();
        m_botSkill.reset();
        m_bots.Reset();
        m_pace.Reset(m_startedAt);
    }

    /// The seconds from the start of the match tell how soon bots kill.
    void OnKilled(CharacterData& victim, CharacterData& killer, CharacterDamageTagDetector,
                  const WeaponConfig* weapon) {
        m_deaths.Push(Node::MakeMap({{"victim", int{victim.id}},
                                     {"victim_name", victim.nickName},
                                     {"victim_is_player", victim.isLocalUser},
                                     {"killer", int{killer.id}},
                                     {"killer_name", killer.nickName},
                                     {"weapon", weapon ? weapon->Origin().entityId : std::string()},
                                     {"seconds", std::round((Time::Now() - m_startedAt) * 10) / 10}}));
        if (weapon)
            m_bots.OnKilled(victim, killer, *weapon);
        m_bots.OnDied(victim);
        if (!weapon)
            return;
        ++m_killsByWeapon;
        m_killSeconds.Push(std::round(Time::Now() - m_startedAt));
    }

    std::string m_modeId;
    std::optional<EGameModeResult> m_result;
    int m_killsByWeapon = 0;
    Node m_killSeconds = Node::MakeArray();
    /// Every death of the match in the order that this client learnt of it: who died and who killed.
    Node m_deaths = Node::MakeArray();
    float m_startedAt = 0;
    float m_resultAt = 0;
    std::optional<float> m_botSkill;
    std::ptrdiff_t m_boxesOpened = 0;
    int m_zoneStages = 0;
    Node m_standing;
    Node m_charactersAtResult;
    BotWatch m_bots;
    PaceWatch m_pace;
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
    // The win screen may offer premium first.
    DismissPopUps(driver, k_secondsToScreen, /*overAnyScreen=*/true);
    ClickElement(driver, "WinScreen/Home");
    DismissPopUps(driver, k_secondsToScreen);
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

/// `autoplay [off]`: the player's character is played by a bot's mind, through the same input, or given back.
void Autoplay(Driver&, Arguments& arguments) {
    auto* character = dynamic_cast<CharacterHandler*>(&Player());
    const bool on = arguments.IsEmpty() || arguments.Word() != "off";
    if (!character)
        throw CommandError("the player's character cannot be played by a bot");
    character->SetBotMode(on ? BotMode::Dynamic : BotMode::Off);
    if (character->IsDynamicBot() != on)
        throw CommandError("the player's character has no bot's mind");
}

/// The living enemy nearest to the player, if any.
ICharacterHandler* NearestEnemy(ICharacterHandler& player) {
    ICharacterHandler* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& record : Gameplay().CharactersData()) {
        ICharacterHandler* other = record->characterHandler.Get();
        if (!other || other->Stats().IsDead() || !MayDamage(player, *other))
            continue;
        const float distance = Distance(other->Root().Position(), player.Root().Position());
        if (!nearest || distance < nearestDistance)
            std::tie(nearest, nearestDistance) = std::tuple{other, distance};
    }
    return nearest;
}

/// `aim SECONDS [METRES]`: a player's hand on the mouse for that long. It turns the view onto the nearest enemy's chest
/// by mouse motions, holds the left button while that enemy is within so many metres and under the crosshair, and
/// presses R on an empty clip. It ends early when the player or an enemy that it fired on falls.
void Aim(Driver& driver, Arguments& arguments) {
    // About how far the view turns for a pixel of motion; the hand corrects itself each frame, so it need not be exact.
    constexpr float k_degreesPerPixel = 0.15f;
    constexpr float k_shareOfErrorPerFrame = 0.35f;
    constexpr float k_fireWithinDegrees = 2.5f;
    constexpr float k_chestHeight = 1;
    const double seconds = arguments.Number();
    const float range = arguments.NumberOr(0);
    InputInjector& hand = Service<InputInjector>();
    bool isFiring = false;
    std::vector<Ref<ICharacterHandler>> firedOn;
    const auto setFiring = [&](bool fire) {
        if (std::exchange(isFiring, fire) != fire)
            hand.SetMouseButton(MouseButton::Left, fire);
    };
    const auto hasFelled = [&] {
        return std::ranges::any_of(
            firedOn, [](const Ref<ICharacterHandler>& target) { return !target || target->Stats().IsDead(); });
    };
    for (const double end = Time::Now() + seconds; Time::Now() < end; driver.RunFrame()) {
        ICharacterHandler& player = Player();
        ICharacterHandler* target = player.Stats().IsDead() ? nullptr : NearestEnemy(player);
        if (player.Stats().IsDead() || hasFelled())
            break;
        if (!target) {
            setFiring(false);
            continue;
        }
        const Transform& eye = player.CharacterCamera().CompCameraTransform();
        const Vector3 toTarget = target->Root().Position() + Vector3::Up() * k_chestHeight - eye.Position();
        const Vector3 view = eye.Forward();
        const auto yawOf = [](Vector3 v) { return std::atan2(v.x, v.z) * k_radiansToDegrees; };
        const auto pitchOf = [](Vector3 v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * k_radiansToDegrees; };
        const float yawError = std::remainder(yawOf(toTarget) - yawOf(view), 360.0f);
        const float pitchError = pitchOf(toTarget) - pitchOf(view);
        hand.MoveMouseBy(Vector2{yawError, pitchError} * (k_shareOfErrorPerFrame / k_degreesPerPixel));

        IWeaponRaycastItem* firearm = player.WeaponManager().CurrentWeaponFirearm();
        const ItemCounter* counter = firearm ? firearm->ItemCounter() : nullptr;
        const bool isEmpty = counter && counter->AdditionalItemCounter.Value() == 0;
        if (isEmpty && !firearm->IsReloading()) {
            setFiring(false);
            hand.Tap(Key::R);
            continue;
        }
        const bool onTarget = std::abs(yawError) < k_fireWithinDegrees && std::abs(pitchError) < k_fireWithinDegrees;
        const bool inRange = toTarget.Length() <= range;
        setFiring(firearm && onTarget && inRange);
        if (isFiring && std::ranges::none_of(firedOn, [&](const auto& held) { return held.Get() == target; }))
            firedOn.emplace_back(target);
    }
    setFiring(false);
    driver.RunFrame();
}

/// `camera SECONDS`: runs that long and fails on the first frame in which the player's view is wrong.
void WatchCamera(Driver& driver, Arguments& arguments) {
    for (const double end = Time::Now() + arguments.Number(); Time::Now() < end; driver.RunFrame()) {
        ICharacterHandler& player = Player();
        if (player.Stats().IsDead())
            continue;
        if (const std::optional<std::string> fault = CameraFault(player)) {
            const Vector3 feet = player.Root().Position();
            throw CommandError(
                fmt::format("{}, the character standing at ({:.2f}, {:.2f}, {:.2f})", *fault, feet.x, feet.y, feet.z));
        }
    }
}

/// As if from a fall.
void Hurt(Driver&, Arguments& arguments) {
    Player().Stats().TryApplyDamage(arguments.Number(), nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                    DamageSourceType::Default);
}

} // namespace

/// `pieces COUNT [SECONDS]`: so many built pieces stand within that time, 2 s by default.
/// `boxes COUNT [SECONDS]`: runs until at least that many loot boxes stand open, 120 s at most by default.
void Boxes(Driver& driver, Arguments& arguments) {
    const auto count = static_cast<std::ptrdiff_t>(arguments.Number());
    driver.RunUntil([&] { return OpenBoxes() >= count; }, arguments.NumberOr(120),
                    fmt::format("{} open loot boxes", count));
}

void Pieces(Driver& driver, Arguments& arguments) {
    const auto count = static_cast<std::size_t>(arguments.Number());
    const auto standing = [] { return World::Get().FindAll<PlaceInstantiatedHandle>().size(); };
    driver.RunUntil([&] { return standing() == count; }, arguments.NumberOr(2), fmt::format("{} built pieces", count));
}

/// `players COUNT [SECONDS]`: the room holds so many players within that time, 60 s by default. It fails at once when
/// the room is lost, so that a game can stay until the others have gone and show that it was not thrown out.
void Players(Driver& driver, Arguments& arguments) {
    const auto count = static_cast<int>(arguments.Number());
    driver.RunUntil(
        [&] {
            const Room* room = Net().CurrentRoom();
            if (!room || !Net().InRoom() || Net().IsOffline())
                throw CommandError("the room was lost");
            return room->PlayerCount() == count;
        },
        arguments.NumberOr(60), fmt::format("{} players in the room", count));
}

void AddMatchCommands(Driver& driver) {
    driver.AddCommand("boxes", Boxes);
    driver.AddCommand("pieces", Pieces);
    driver.AddCommand("players", Players);
    driver.AddCommand("match", Match);
    driver.AddCommand("finish", Finish);
    driver.AddCommand("give", Give);
    driver.AddCommand("aim", Aim);
    driver.AddCommand("take", Take);
    driver.AddCommand("hurt", Hurt);
    driver.AddCommand("autoplay", Autoplay);
    driver.AddCommand("camera", WatchCamera);

    // The recorder must listen before the first match, however that is started.
    struct Owner : Tracked {};
    const Owner* owner = &Service<Owner>();
    World::Get().On(Phase::Devices).Add(owner, [] {
        if (HasRunner())
            Service<MatchRecorder>();
    });
    World::Get().On(Phase::AfterLateSteps).Add(owner, [] {
        if (MatchRecorder* recorder = FindService<MatchRecorder>())
            recorder->Step(HasControl());
    });
    driver.OnReportEvent.Add(owner, [](Node& report) {
        if (const MatchRecorder* recorder = FindService<MatchRecorder>())
            recorder->AddFigures(report);
    });
}

} // namespace tools
