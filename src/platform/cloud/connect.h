#pragma once

#include "protocol/cloud/local_server.h"

// One of the two ways of connecting is called once, and serves the cloud clients and the room client together.
namespace platform {

void ConnectToLocalServer(protocol::LocalServer& server);

/// Whether the launch settings name a hosted server, as that server's client.yaml does.
bool IsHostedServerSet();
/// By the settings "apiAddress", "roomsAddress", "apiKey" and, for a self-signed server, "apiCertificate".
void ConnectToHostedServer();

} // namespace platform
