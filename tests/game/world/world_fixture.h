#pragma once

#include "game/app/api/game_core_handle.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/core/time/ntp_date_time.h"
#include "game/core/time/time_provider.h"
#include "game/data/api/gameplay_data.h"
#include "game/multiplayer/shortcuts.h"
#include "game/support/game_test.h"

namespace game {

/// A level's objects in an offline room, with the hub's match registry and buffers but no match running.
class WorldPiecesTest : public GameTest {
protected:
    WorldPiecesTest() {
        GameCoreHandle& hub = MakeBareHub();
        hub.Provide<PooledBuffers>();
        hub.Provide<GameplayData>();
        NTPDateTime::CreateStaticInstance();
        hub.Provide<ITimeProvider, NtpTimeProvider>();
        Net().GoOffline();
        Net().CreateRoom("test", {});
        RunFrames(2);
    }

    /// A match record for a character that is not there; `owner` is who drives it.
    static CharacterData& AddRecord(int16_t id, Player* owner) {
        auto record = std::make_unique<CharacterData>();
        record->id = id;
        record->owner = owner;
        return Game::CoreHandle().GameplayData().AddCharacterData(std::move(record));
    }
};

} // namespace game
