/*
 * Applies one access change to a room's state, touching a single field; repeating the same change
 * has no further effect, and an unlisted value changes nothing.
 */
#include "protocol/requests.h"

namespace protocol::request {

void ChangeAccess::ApplyTo(RoomAccess& access) const {
    switch (change) {
    case AccessChange::Open: access.isOpen = true; break;
    case AccessChange::Close: access.isOpen = false; break;
    case AccessChange::Show: access.isVisible = true; break;
    case AccessChange::Hide: access.isVisible = false; break;
    case AccessChange::ClearExpectedUsers: access.expectedUsers.clear(); break;
    }
}

} // namespace protocol::request
