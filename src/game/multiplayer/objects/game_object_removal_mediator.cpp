/*
 * Lets a peer ask for a networked object's removal and lets the receiver decide. One mediator
 * serves as the singleton, and a second destroys itself. The request carries a view id; the
 * receiver destroys the view only if it is the master or the view's owner and the object is marked
 * as removable.
 */
#include "game/multiplayer/api/game_object_removal_mediator.h"

#include "game/core/singleton.h"
#include "game/multiplayer/shortcuts.h"

namespace game {

void GameObjectRemovalMediator::OnCreate() {
    Ref<GameObjectRemovalMediator>& instance = Singleton<GameObjectRemovalMediator>::Get();
    if (instance)
        Object().Destroy();
    else
        instance = this;
}

// True means only that the request was sent; DestroyIfRemovable() may still turn it down.
bool GameObjectRemovalMediator::TryDestroyGameObjectOfNetworkViewId(const NetworkView* view) {
    const GameObjectRemovalMediator* mediator = Singleton<GameObjectRemovalMediator>::Get();
    if (!mediator || !view)
        return false;
    mediator->m_destroy.ToMaster(view->Id());
    return true;
}

void GameObjectRemovalMediator::DestroyIfRemovable(ViewId viewId) {
    NetworkView* view = Net().FindView(viewId);
    if (!view || !(Net().IsMasterClient() || view->IsMine()))
        return;

    // The mark must be the view's own, and not that of another networked object that hangs below it.
    bool isMarked = false;
    view->Object().ForEachInDescendants<IRemovableOnRequest>(
        [&](const IRemovableOnRequest& mark) {
            isMarked = isMarked || dynamic_cast<const Component&>(mark).Object().FindInAncestors<NetworkView>() == view;
        },
        Inactive::Include);
    if (isMarked)
        Net().Destroy(*view);
}

} // namespace game
