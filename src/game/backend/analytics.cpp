/*
 * Sends the events that need more than one plain call: a second channel, a rounded value, a
 * once-only flag or an optional parameter. Plain events go through Send to LogEvent, social ones
 * straight to LogSocialEvent.
 */
#include "game/backend/api/analytics.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/core/singleton.h"

namespace game {

void Analytics::Send(Text name, const Telemetry::Parameters& parameters) {
    Service<Telemetry>().LogEvent(name, parameters);
}

void Analytics::SendEventMatchCompleted(Text mode) {
    Send("game_mode_played", {{"game_mode", mode}});
    Service<Telemetry>().LogSocialEvent("game_mode_played");
}

void Analytics::SendEventPingPlayerKicked(int ping) {
    constexpr int step = 250;
    // A ping of 350 gives 1.4, rounds to 1 and is sent as Ping_250; 380 gives 1.52 and Ping_500.
    // The cast keeps the fraction that integer division would drop.
    const int snapped = RoundToInt(static_cast<float>(ping) / step) * step;
    Send("ping_player_kicked", {{"ping_value", fmt::format("Ping_{}", snapped)}});
}

void Analytics::SendEventLowFps() {
    // The flag is part of the session, so it outlasts a restart once the session is saved.
    if (!std::exchange(Game::CoreHandle().Session().LowFpsConfigEventIsSent, true))
        Send("low_fps_config");
}

void Analytics::SendEventPurchaseSocialSdk(double price, Text currencyCode, Text productId, Text itemName) {
    Telemetry::Parameters parameters{
        {"price", static_cast<float>(price)}, {"currency", currencyCode}, {"product_id", productId}};
    if (!itemName.empty())
        parameters.emplace_back("item_name", itemName);
    Service<Telemetry>().LogSocialEvent("purchase", parameters);
}

Ref<SocialSdkInit>& SocialSdkInit::Instance() {
    return Singleton<SocialSdkInit>::Get();
}

void SocialSdkInit::OnCreate() {
    // Without the claim, neither activate_app nor OnInitializedEvent goes out.
    if (!ClaimSingleton(*this))
        return;
    Service<Telemetry>().LogSocialEvent("activate_app");
    OnInitializedEvent();
}

} // namespace game
