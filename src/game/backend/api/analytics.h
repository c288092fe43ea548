/*
 * Gives notable moments of the game a method each, which fixes the event name and parameter keys.
 * Most methods only pass their arguments to the private Send; those declared without a body do
 * more, and SendEventPurchaseSocialSdk bypasses Send for the social events. Analytics has no
 * fields, so apart from the low-FPS event it does not check whether an event is due or was sent
 * before. SocialSdkInit is a separate component that reports the start when it is created.
 */
#pragma once

#include "game/core/prelude.h"
#include "platform/cloud/stand_ins/telemetry.h"

namespace game {

/// The game's notable moments as named events. They go to files in the data folder, and nowhere else.
class Analytics {
public:
    using Text = std::string_view;

    // The five tutorial methods share one event name and differ only in current_step, so the steps
    // can be compared within one event.
    void SendEventTutorialStarted() { Send("tutorial", {{"current_step", "started"}}); }
    void SendEventTutorialEnemyKilled() { Send("tutorial", {{"current_step", "enemy_killed"}}); }
    void SendEventTutorialChestOpened() { Send("tutorial", {{"current_step", "chest_opened"}}); }
    void SendEventTutorialWinScreen() { Send("tutorial", {{"current_step", "win_screen"}}); }
    void SendEventTutorialCompleted() { Send("tutorial", {{"current_step", "completed"}}); }
    void SendEventGameModeSelected(Text mode) { Send("game_mode_selected", {{"game_mode", mode}}); }
    void SendEventGameSearchState(Text state, Text mode) {
        Send("game_search_state", {{"search_state", state}, {"game_mode", mode}});
    }
    // Same event as above, with the time in milliseconds and the number of players added; the time
    // goes out as cancel_time whatever the state is.
    void SendEventGameSearchStateWithTime(Text state, int milliseconds, int players, Text mode) {
        Send("game_search_state", {{"search_state", state},
                                   {"cancel_time", milliseconds},
                                   {"players_in_room", players},
                                   {"game_mode", mode}});
    }
    void SendEventFirstMatchCompleted() { Send("first_session_completed"); }
    // Nothing here counts matches; the caller picks the method that fits the count.
    void SendEventMatchesComplete3() { Send("matches_complete_3"); }
    void SendEventMatchesComplete5() { Send("matches_complete_5"); }
    void SendEventMatchesComplete10() { Send("matches_complete_10"); }
    // Each kind of item has its own event name and its own key for the id.
    void SendEventCharacterUnlocked(Text id) { Send("character_unlocked", {{"character_name", id}}); }
    void SendEventWeaponUnlocked(Text id) { Send("weapon_unlocked", {{"weapon_name", id}}); }
    void SendEventPickaxeUnlocked(Text id) { Send("pickaxe_unlocked", {{"pickaxe_name", id}}); }
    void SendEventEmotionUnlocked(Text id) { Send("emotion_unlocked", {{"emotion_name", id}}); }
    void SendEventStickerUnlocked(Text id) { Send("sticker_unlocked", {{"sticker_name", id}}); }
    void SendEventGliderUnlocked(Text id) { Send("glider_unlocked", {{"glider_name", id}}); }
    void SendEventCharacterSelected(Text id) { Send("character_selected", {{"character_name", id}}); }
    void SendEventGoldBuy(int amount) { Send("gold_purchased", {{"amount", amount}}); }
    void SendEventRubyBuy(int amount) { Send("ruby_purchased", {{"amount", amount}}); }
    void SendEventOfferShown(Text id) { Send("offer_shown", {{"offer_id", id}}); }
    void SendEventOfferPurchased(Text id, int launchCount) {
        Send("offer_purchased", {{"offer_id", id}, {"launch_count", launchCount}});
    }
    void SendEventNoAdsShown() { Send("noads_shown"); }
    void SendEventNoAdsPurchased() { Send("noads_purchased"); }
    // The event name says unlocked, not bought.
    void SendEventBattlepassBuy() { Send("battle_pass_unlocked"); }
    void SendEventReviewRequested() { Send("review_requested"); }
    void SendEventSocialAuth(Text platform) { Send("social_auth", {{"social_type", platform}}); }
    void SendEventSpontaneousDisconnect(Text cause) { Send("spontaneous_disconnect", {{"disconnect_cause", cause}}); }
    void SendEventInvalidVersion() { Send("invalid_version"); }
    void SendEventIDFAGranted() { Send("idfa_granted"); }

    void SendEventMatchCompleted(Text mode);
    /// The ping is snapped to a multiple of 250.
    void SendEventPingPlayerKicked(int ping);
    /// Once for each session file.
    void SendEventLowFps();
    // Does not go to the plain events; an empty itemName omits item_name, and the price is
    // narrowed to float.
    void SendEventPurchaseSocialSdk(double price, Text currencyCode, Text productId, Text itemName);

private:
    static void Send(Text name, const Telemetry::Parameters& parameters = {});
};

/// Reports the game's start to the social events. The first one made stays, and any later one removes itself.
class SocialSdkInit final : public Component {
public:
    static Ref<SocialSdkInit>& Instance();

    // Raised inside OnCreate, after activate_app is sent; an instance that is not the first does
    // not raise it.
    Event<> OnInitializedEvent;

private:
    void OnCreate() override;
};

} // namespace game
