#pragma once

#include "game/backend/api/remote_config_data.h"

namespace game {

struct ActualGameVersions {
    std::vector<std::string> range;

    /// An empty list accepts every version.
    bool CheckCurrentVersion() const;

    void Describe(Fields& fields) { fields.Optional("range", range); }
};

/// Fetches the remote values into the session, once a run.
class RemoteConfigModule : public Tracked {
public:
    /// True when fresh values were copied. A key that the server lacks, or cannot be read, keeps its value.
    Task<bool> AsyncFetchData();

    const game::ActualGameVersions& ActualGameVersions() const { return m_actualGameVersions; }

private:
    game::ActualGameVersions m_actualGameVersions;
};

} // namespace game
