#include "game/pending/stand_in_character.h"

#include "game/character/core/api/character_configs.h"
#include "game/data/api/character_config.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"

namespace game {
namespace {

constexpr int32_t k_noKiller = -1;

template <typename T>
T StartValue(const NetworkView& view, uint8_t key) {
    const NetworkTable* table = view.InstantiationTable();
    return table ? table->Get<T>(key).value_or(T{}) : T{};
}

} // namespace

void StandInCharacter::Describe(Fields& fields) {
    fields.Required("config", m_config);
    fields.Required("camera", m_camera);
}

int16_t StandInCharacter::Id() const {
    return StartValue<uint8_t>(View(), HashtableKeys::k_CharacterData_Id);
}

int16_t StandInCharacter::InTeamId() const {
    return StartValue<uint8_t>(View(), HashtableKeys::k_CharacterData_InTeamId);
}

Team StandInCharacter::Team() const {
    return StartValue<game::Team>(View(), HashtableKeys::k_CharacterData_Team);
}

void StandInCharacter::OnStart() {
    if (!RunningMode())
        return;
    m_nickName = StartValue<std::string>(View(), HashtableKeys::k_CharacterData_NickName);
    m_botMode = StartValue<game::BotMode>(View(), HashtableKeys::k_CharacterData_BotMode);
    Gameplay().RegisterCharacterHandler(*this);
    m_record = Gameplay().TryCreateCharacterData(*this);
    m_storage.Bind(*this, *RunningMode()->characterInventoryConfig->storageConfig);
    Net().OnPlayerLeftRoom.Add(this, &StandInCharacter::OnPlayerLeftRoom);

    if (m_botMode == game::BotMode::Static)
        m_mover = std::make_unique<game::TrainingBotMover>(*this);
    if (IsLocalActor())
        m_storage.PushStartItems();
    if (IsLocalUser()) {
        m_camera->SetActive(true);
        ReturnCameraToLocalCharacter();
        NetworkingPlayer::SetIsPlayerPrefabInstantiated(Net().LocalPlayer(), true);
    }
}

void StandInCharacter::OnDestroy() {
    OnDestroyEvent(*this);
    if (Game::HasCoreHandle())
        Gameplay().UnRegisterCharacterHandler(*this);
}

void StandInCharacter::OnPlayerLeftRoom(Player& player) {
    if (m_botMode != game::BotMode::Off || player.Actor() != View().CreatorActor() || !RunningMode())
        return;
    m_botMode = game::BotMode::Dynamic;
    if (RunningMode()->replaceDisconnectedUsersByBots)
        OnBotModeChangedEvent(*this, m_botMode);
    else
        OnLeftRoomEvent(*this);
}

void StandInCharacter::Die(const game::CharacterData* killer) {
    m_death.ToAll(killer ? killer->id : k_noKiller);
}

bool StandInCharacter::TryRevive(bool, bool fromRPC) {
    if (fromRPC)
        OnReviveRPC();
    else
        m_revive.ToAll();
    return true;
}

void StandInCharacter::OnDeathRPC(int32_t killerId) {
    constexpr auto k_bodyPart = CharacterDamageTagDetector::PlayerBodyChest;
    if (!m_record || std::exchange(m_isDead, true))
        return;
    Runner().OnKilledActorByActor(m_record, Gameplay().TryGetCharacterData(killerId), Time::UtcNow(), k_bodyPart,
                                  nullptr);
    DeadBodyIsHidden.Set(true);
    OnDeathInfoEvent(*this, k_bodyPart);
}

void StandInCharacter::OnReviveRPC() {
    if (!m_record)
        return;
    m_isDead = false;
    m_record->isDead = false;
    DeadBodyIsHidden.Set(false);
    OnReviveEvent(*this);
}

} // namespace game
