#pragma once

#include "protocol/notices.h"

namespace platform {

/// Takes what the other players of a room say about networked objects. Their senders are in the room.
class ObjectTraffic {
public:
    virtual ~ObjectTraffic() = default;

    /// True holds this notice, and all behind it, until the next dispatch.
    virtual bool MustWait(const protocol::Notice&) const { return false; }

    virtual void Receive(const protocol::notice::Call& call) = 0;
    virtual void Receive(const protocol::notice::Instantiate& creation) = 0;
    virtual void Receive(const protocol::notice::Destroy& destruction) = 0;
    virtual void Receive(const protocol::notice::Poses& poses) = 0;
};

} // namespace platform
