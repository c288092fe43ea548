#pragma once

namespace protocol {

/// Readies ENet for this process, whichever end calls it first; false when ENet cannot be used. ENet's small blocks
/// (packets, their commands and acknowledgements, and small packets' data) then come from a `BlockPool`; every other
/// allocation of ENet's stays with the C library.
bool StartTransport();

} // namespace protocol
