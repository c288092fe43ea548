/*
 * Adds the multiplayer module's asset and component types to the registry.
 */
#include "game/multiplayer/module.h"

#include "game/multiplayer/api/game_object_removal_mediator.h"
#include "game/multiplayer/api/region_information.h"
#include "game/multiplayer/connection/network_lobby_statistics_display.h"
#include "game/multiplayer/objects/extended_network_pool.h"
#include "game/multiplayer/objects/master_client_rigidbody.h"
#include "game/multiplayer/objects/on_network_instantiate_provider.h"
#include "game/multiplayer/room/master_client_switcher.h"

namespace game {

void RegisterMultiplayer(Registry& registry) {
    registry.AddAssets<RegionInformation>();
    // NetworkCallbacksHandle is not in the list: the connection controller adds it to an object in
    // code.
    registry.AddComponents<ExtendedNetworkPool, GameObjectRemovalMediator, MasterClientRigidbody, MasterClientSwitcher,
                           NetworkLobbyStatisticsDisplay, OnNetworkInstantiateProvider>();
}

} // namespace game
