#pragma once

#include "game/data/api/character_data.h"

namespace game {

class IGameMode;
enum class BotMode : uint8_t;

/// Brings characters back into a running match, with one sequence at a time for each. It switches its object off in a
/// mode of another kind, and once the match is decided.
class Reviver : public Component {
protected:
    virtual bool Serves(const IGameMode& mode) const = 0;
    virtual void Subscribe(IGameMode& mode) = 0;
    /// A bot has taken the place of a player who left.
    virtual void OnReplacedByBot(CharacterData& record) = 0;
    /// The record lasts as long as the level; its character may go at any wait.
    virtual Sequence RespawnCharacterProcess(Ref<CharacterData> record) = 0;

    bool IsRespawning(const CharacterData& record) const;
    /// In place of a sequence that runs for it.
    void BeginRespawn(CharacterData& record);

    static bool IsDrivenHere(const CharacterData& record);
    /// With the weapon that the player chose, or one that the bot draws, and its ammunition.
    static void RefillStorage(CharacterData& record);

private:
    void OnEnable() final;
    void OnBotModeChanged(CharacterData& record, BotMode mode);

    std::map<int16_t, SequenceHandle> m_respawnProcesses;
};

/// Respawns whoever dies in a deathmatch, after a cooldown and with a few seconds of protection.
class DM_Reviver final : public Reviver {
    bool Serves(const IGameMode& mode) const override;
    void Subscribe(IGameMode& mode) override;
    void OnReplacedByBot(CharacterData& record) override;
    Sequence RespawnCharacterProcess(Ref<CharacterData> record) override;

    void OnDeathCharacter(CharacterData& record);
    Sequence RunCooldown(Ref<CharacterData> record);
    Sequence RunSpawnProtection(Ref<CharacterData> record);
};

/// Puts everybody, alive or dead, back on a spawn point before each round but the first.
class Rounds_Reviver final : public Reviver {
    bool Serves(const IGameMode& mode) const override;
    void Subscribe(IGameMode& mode) override;
    void OnReplacedByBot(CharacterData& record) override;
    Sequence RespawnCharacterProcess(Ref<CharacterData> record) override;

    void OnPreparingTimerStart();
    void RespawnIfDrivenHere(CharacterData& record);
};

} // namespace game
