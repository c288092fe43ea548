#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// Marks a networked object that any player may have removed: a pickup, or something that breaks. The component that
/// derives from it sits on the view's object or below.
class IRemovableOnRequest {
public:
    virtual ~IRemovableOnRequest() = default;
};

/// Lets any client have an `IRemovableOnRequest` object destroyed, by asking the master. One to a level.
class GameObjectRemovalMediator final : public NetworkComponent {
public:
    /// False without a mediator or a view.
    static bool TryDestroyGameObjectOfNetworkViewId(const NetworkView* view);
    /// What the receiver of such a request does; it ignores a view that may not be removed.
    static void DestroyIfRemovable(ViewId viewId);

private:
    void OnCreate() override;

    void TryDestroyGameObjectOfNetworkViewIdRPC(ViewId viewId) { DestroyIfRemovable(viewId); }
    RemoteCall<&GameObjectRemovalMediator::TryDestroyGameObjectOfNetworkViewIdRPC> m_destroy{
        this, "TryDestroyGameObjectOfNetworkViewIdRPC", From::Anyone};
};

} // namespace game
