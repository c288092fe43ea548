#pragma once

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/items_storage.h"
#include "game/match/api/training_bot_mover.h"
#include "platform/render/camera.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// Holds a character's place in a match until there are real ones. It registers, carries its start items, dies when
/// told to and is revived, on every client; it neither moves nor shoots.
class StandInCharacter final : public NetworkComponent,
                               public ICharacterHandler,
                               private ICharacterStats,
                               private ICharacterMovement,
                               private ICharacterSkydiving,
                               private ICharacterInputManager,
                               private ILocalCamera {
public:
    /// Null for a death without a killer.
    void Die(const game::CharacterData* killer);
    bool IsSkydiving() const { return m_isSkydiving; }

    int16_t Id() const override;
    int16_t InTeamId() const override;
    game::Team Team() const override;
    const std::string& NickName() const override { return m_nickName; }
    game::BotMode BotMode() const override { return m_botMode; }
    bool IsLocalUser() const override { return IsLocalActor() && m_botMode == game::BotMode::Off; }
    bool IsLocalActor() const override { return View().IsMine(); }
    const CharacterConfig& Config() const override { return *m_config; }
    game::CharacterData* CharacterData() const override { return m_record; }

    Transform& Root() const override { return Object(); }
    platform::NetworkView& NetworkView() const override { return View(); }
    ICharacterStats& Stats() override { return *this; }
    game::ItemsStorage& ItemsStorage() override { return m_storage; }
    ICharacterMovement& Movement() override { return *this; }
    ICharacterSkydiving& Skydiving() override { return *this; }
    ICharacterInputManager& InputManager() override { return *this; }
    ILocalCamera* LocalCamera() override { return IsLocalUser() ? this : nullptr; }
    game::TrainingBotMover* TrainingBotMover() override { return m_mover.get(); }

    void Teleport(Vector3 position, Quaternion rotation) override { Object().SetPose(position, rotation); }
    void ClearInventory(bool) override { m_storage.ClearStorage(); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void FrameStep() override { OnPreInputUpdated_2(); }
    void OnDestroy() override;
    void OnPlayerLeftRoom(Player& player);

    bool IsDead() const override { return m_isDead; }
    bool TryRevive(bool restoreArmor, bool fromRPC) override;
    void EnableCollider(bool) override {}
    bool TryStartSkydiving() override { return !m_isDead && !std::exchange(m_isSkydiving, true); }
    InputSnapshot& BotSnapshot() override { return m_snapshot; }
    game::CharacterData* CharacterOwnerData() const override { return m_record; }
    platform::Camera& Camera() const override { return m_camera->Require<platform::Camera>(); }
    void Bind(game::CharacterData&) override {}
    bool TrySwitchCameraToCharacter(game::CharacterData&) override { return false; }
    void ReturnCameraToLocalCharacter() override { SpectatedCharacterData.Set(m_record); }
    void OnLateUpdate() override {}

    void OnDeathRPC(int32_t killerId);
    void OnReviveRPC();
    void IgnorePushRPC(uint8_t, uint8_t, uint8_t) {}
    void IgnorePopRPC(uint8_t, uint8_t) {}
    RemoteCall<&StandInCharacter::OnDeathRPC> m_death{this, "OnDeathRPC", From::Owner};
    RemoteCall<&StandInCharacter::OnReviveRPC> m_revive{this, "OnReviveRPC", From::Owner};
    RemoteCall<&StandInCharacter::IgnorePushRPC> m_push{this, "TryPushItemRPC", From::Owner};
    RemoteCall<&StandInCharacter::IgnorePopRPC> m_pop{this, "TryPopItemRPC", From::Owner};

    const CharacterConfig* m_config = nullptr;
    Ref<GameObject> m_camera;

    Ref<game::CharacterData> m_record;
    game::ItemsStorage m_storage;
    std::unique_ptr<game::TrainingBotMover> m_mover;
    InputSnapshot m_snapshot;
    std::string m_nickName;
    game::BotMode m_botMode = game::BotMode::Off;
    bool m_isDead = false;
    bool m_isSkydiving = false;
};

} // namespace game
