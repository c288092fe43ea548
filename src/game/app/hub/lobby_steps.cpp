/*
 * Implements the steps that the lobby queues: tutorial, daily reward, waiting for and locking the
 * main menu, and the pop-ups for offers, social links and premium. IsReady says whether a step
 * applies and Run carries it out, with most windows awaited until they have closed so that they do
 * not overlap. Steps shown once per run record their type in a shared LaunchedSteps service, since
 * the step objects are made anew for each lobby.
 */
#include "game/app/hub/lobby_steps.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

constexpr int k_battlesForNewbiePack = 5;
constexpr double k_pauseBeforeOffer = 0.5;
constexpr int k_socialWindowLaunch = 2;
constexpr double k_longestPictureWait = 3;

struct LaunchedSteps {
    // Keyed by the step's concrete type, and kept in a service so that it outlasts any single
    // lobby state.
    std::set<std::type_index> types;
};

template <typename Window>
Sequence WaitWhileShown() {
    return UI().ComponentOf<Window>().WaitForEndClosing();
}

bool IsMainMenuAtRest() {
    // The active screen is followed only after the first test has shown that it is the main menu.
    return UI().IsActiveScreen<IMainMenuScreen>() && !UI().ActiveScreen.Value()->IsAnimPlaying();
}

} // namespace

bool InLobbyStateOnce::IsReady() {
    // Here typeid gives the derived class, so each step has its own entry although the code is
    // shared. IsDue is not asked once the step has been counted.
    return !Service<LaunchedSteps>().types.contains(typeid(*this)) && IsDue();
}

void InLobbyStateOnce::CountLaunch() {
    Service<LaunchedSteps>().types.insert(typeid(*this));
}

bool InLobbyStateTutorialLaunch::IsDue() const {
    return Profile().tutorialNeed;
}

Sequence InLobbyStateTutorialLaunch::Run() {
    CountLaunch();
    UI().Show<IMatchMakingScreen>(true);
    co_return;
}

bool InLobbyStateDailyRewardScreen::IsDue() const {
    return Game::CoreHandle().DailyRewardSystem().HasUnclaimedRewardToday();
}

Sequence InLobbyStateDailyRewardScreen::Run() {
    CountLaunch();
    UI().Show<IDailyRewardScreen>(true).Bind(/*openFromGameStart=*/true);
    co_await WaitWhileShown<IDailyRewardScreen>();
}

bool InLobbyStateWaitMainMenuScreen::IsReady() {
    // A menu that is already at rest needs no waiting, so the step is skipped.
    return !IsMainMenuAtRest();
}

Sequence InLobbyStateWaitMainMenuScreen::Run() {
    co_await Until(IsMainMenuAtRest);
}

bool InLobbyStateSetInteractableMainMenuScreen::IsReady() {
    return UI().IsActiveScreen<IMainMenuScreen>();
}

Sequence InLobbyStateSetInteractableMainMenuScreen::Run() {
    UI().ComponentOf<IMainMenuScreen>().Canvas().SetInteractable(m_interactable);
    co_return;
}

bool InLobbyStateOfferCarousel::IsDue() const {
    // A launch counter of 1 gives no offer; from 2 on the step is due.
    return Profile().LaunchCounter.Value() > 1;
}

template <typename Window>
Sequence InLobbyStateOfferCarousel::Offer() {
    // Counted once an offer is chosen, so a run of the program shows one offer at most.
    CountLaunch();
    co_await Seconds(k_pauseBeforeOffer);
    UI().Show<Window>(true);
    co_await WaitWhileShown<Window>();
}

Sequence InLobbyStateOfferCarousel::Run() {
    // An empty sequence ends the step without counting it, so a store that becomes ready later can
    // still bring an offer on the next return to the lobby.
    if (!Game::CoreHandle().Store().IsInitialized.Value())
        return {};
    const IStore& store = Game::CoreHandle().Store();
    // With 5 battles and no newbie pack the newbie offer is made. With 4 battles, or with that
    // pack bought, the choice falls to the starter pack, and if that is bought too nothing is
    // shown.
    if (Profile().TotalBattles.Value() >= k_battlesForNewbiePack && !store.IsNewbiePackPurchased())
        return Offer<INewbiePackOfferWindow>();
    return store.IsStarterPackPurchased() ? Sequence() : Offer<IStarterPackOfferWindow>();
}

bool InLobbyStateSocialWindow::IsDue() const {
    // An exact match, so if the second launch passes without the window, the third does not make
    // up for it.
    return Profile().LaunchCounter.Value() == k_socialWindowLaunch;
}

Sequence InLobbyStateSocialWindow::Run() {
    const Ref<ImageCache::HandlerLoader> loader =
        &ImageCache::Instance().GetImage(Game::Config().imageCacheConfig->socialBackgroundImagedName);
    if (loader->loadedSprite) {
        UI().Show<ISocialWindow>(true).Bind(*loader->loadedSprite);
        co_return;
    }
    // The main menu is locked meanwhile, so a picture that does not come is not waited for.
    const double deadline = Time::Real() + k_longestPictureWait;
    // The lambda refers to locals of this coroutine, which stay alive in its frame while it is
    // suspended. The loader may also vanish during the wait, hence the null tests here and below.
    co_await Until([&] { return !loader || loader->loadedSprite || loader->failedToLoad || Time::Real() >= deadline; });
    if (!loader || !loader->loadedSprite || !UI().IsShown<IMainMenuScreen>())
        co_return;
    // A wait that ended without a picture has already returned uncounted, so the step may come up
    // again in this run.
    CountLaunch();
    UI().Show<ISocialWindow>(true).Bind(*loader->loadedSprite);
    co_await WaitWhileShown<ISocialWindow>();
}

bool InLobbyStatePremiumWindow::IsDue() const {
    const int period = Game::CoreHandle().Session().RemoteConfig().premShowEachLaunchGame;
    // The test for at least 1 must precede the remainder, as a period of 0 would divide by zero. A
    // period of 3 makes launches 3, 6 and 9 due.
    return !Profile().PremiumPurchased.Value() && period >= 1 && Profile().LaunchCounter.Value() % period == 0;
}

Sequence InLobbyStatePremiumWindow::Run() {
    CountLaunch();
    UI().Show<IPremiumWindow>(true).Bind("main_menu_launch");
    co_await WaitWhileShown<IPremiumWindow>();
}

} // namespace game
