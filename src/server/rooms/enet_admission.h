#pragma once

struct _ENetHost;

namespace server {

/// A connect is taken only when it hands back a ticket that this server made, within the last few seconds, for the
/// address and port that it comes from. The host answers asks for tickets itself and keeps nothing for them, so that a
/// flood of asks, or of connects without a ticket, costs the server no place and no memory.
void AdmitOnlyWithTickets(_ENetHost& host);

} // namespace server
