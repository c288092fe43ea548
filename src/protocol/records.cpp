/*
 * Maps each refusal to a fixed English sentence. The views point at string literals, so they stay
 * valid for the whole run.
 */
#include "protocol/records.h"

namespace protocol {

std::string_view Explain(Refusal refusal) {
    switch (refusal) {
    case Refusal::WrongState: return "The request is not allowed in the client's current state";
    case Refusal::NotMaster: return "Only the master client may do that";
    case Refusal::NotOwner: return "The object belongs to another player";
    case Refusal::TooLarge: return "A name, a list or the properties are too large";
    case Refusal::TooManyRooms: return "The server has no space for another room";
    case Refusal::RoomExists: return "A room of that name exists already";
    case Refusal::RoomNotFound: return "The room does not exist";
    case Refusal::RoomClosed: return "The room is closed";
    case Refusal::RoomFull: return "The room is full";
    case Refusal::AlreadyJoined: return "This user is in the room already";
    case Refusal::NoMatchFound: return "No room matches";
    }
    // Reached only by a value outside the enumerators, such as one cast from a larger number; the
    // caller then gets an empty view.
    return {};
}

} // namespace protocol
