/*
 * Checks a sender against the call's rule on arrival, by whom this client then holds as owner or
 * master.
 */
#include "platform/rooms/remote_call.h"

namespace platform {

bool RemoteCallBase::Permits(const CallInfo& info) const {
    switch (m_from) {
    case From::Anyone: return true;
    case From::Owner: return &info.sender == info.view.Owner();
    case From::Master: return info.sender.IsMasterClient();
    }
    return false;
}

} // namespace platform
