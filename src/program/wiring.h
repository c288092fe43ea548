#pragma once

#include <memory>

#include "program/options.h"
#include "server/embedded/embedded_server.h"

namespace program {

/// Joins the engine, the game and the online services. It holds the embedded server, so it must outlive the world.
class Wiring {
public:
    /// Prepares the current world for `game::LaunchGame`. Called again for a later world, it keeps its server.
    void SetUp(const Options& options);

    /// Null when the game uses a hosted server.
    server::EmbeddedServer* EmbeddedServer() const { return m_server.get(); }

private:
    void Connect();

    std::unique_ptr<server::EmbeddedServer> m_server;
};

} // namespace program
