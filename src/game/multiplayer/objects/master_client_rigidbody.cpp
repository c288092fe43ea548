/*
 * Switches gravity on a rigidbody with the master role, so that it is on for the master and off
 * elsewhere.
 */
#include "game/multiplayer/objects/master_client_rigidbody.h"

#include "game/multiplayer/shortcuts.h"
#include "platform/physics/rigidbody.h"

namespace game {

void MasterClientRigidbody::OnCreate() {
    Object().Require<Rigidbody>().SetUseGravity(false);
}

void MasterClientRigidbody::OnEnable() {
    if (INetworkCallbacksEventsHandle* events = FindNetEvents())
        WhileEnabled(events->OnMasterClientSwitchedEvent, &MasterClientRigidbody::FollowMasterRole);
    // The role may have changed while this was disabled, when no switch event reached it.
    FollowMasterRole();
}

void MasterClientRigidbody::FollowMasterRole() {
    Object().Require<Rigidbody>().SetUseGravity(Net().IsMasterClient());
}

} // namespace game
