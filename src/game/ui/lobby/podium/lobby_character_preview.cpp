/*
 * Shows the player's character on the lobby podium and, in a party, the other member's beside it.
 * A request for a character records its id and starts a sequence that loads the model a frame
 * later and then replaces the old one; player and friend have separate sequences, each stopped
 * before its next start. Profile, gacha and friends events drive this while the podium is enabled.
 * Since events are missed while it is hidden, OnEnable compares the recorded state with the
 * present one and catches up. The animation name is kept apart from the model, so a model that
 * arrives later takes it up.
 */
#include "game/ui/lobby/podium/lobby_character_preview.h"

#include "game/app/api/game.h"
#include "game/data/api/character_config.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/friend_records.h"
#include "game/meta/api/friends_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

constexpr std::string_view k_name = "LobbyCharacterPreview";
/// The player's model steps back a little to make room for the party member's.
constexpr float k_partyScale = 0.9f;

// Gates the lifecycle methods, which read the profile and the optional systems. The handle is
// tested first because the second test goes through it.
bool HasSession() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<Session>();
}

ICharacterGacha* Gacha() {
    return Game::CoreHandle().Has<ICharacterGacha>() ? &Game::CoreHandle().CharacterGacha() : nullptr;
}

IFriendsSystem* Friends() {
    return Game::CoreHandle().Has<IFriendsSystem>() ? &Game::CoreHandle().FriendsSystem() : nullptr;
}

bool IsPartyReady() {
    const IFriendsSystem* friends = Friends();
    return friends && friends->IsPartyActiveAndReady();
}

/// The server holds a party to two: the one who is not the player.
const Friend* OtherPartyMember() {
    const IFriendsSystem* friends = Friends();
    const Party* party = friends ? friends->CurrentParty() : nullptr;
    if (!party)
        return nullptr;
    const std::vector<std::string> others = friends->GetOtherPlayersInParty();
    // The party lists the player too, so the member is found by matching ids against the list of
    // others. If none matches, the result is null.
    const auto member = std::ranges::find_if(
        party->members, [&](const Friend& candidate) { return std::ranges::count(others, candidate.friendId) > 0; });
    // The pointer leads into the party's own member list, so use it at once and do not store it.
    return member == party->members.end() ? nullptr : &*member;
}

// The reference is cleared even if the model is already gone, so later checks see an empty place.
void DestroyModel(Ref<EntityPreview>& preview) {
    if (EntityPreview* model = preview.Get())
        model->Object().Destroy();
    preview = nullptr;
}

} // namespace

void LobbyCharacterPreview::Describe(Fields& fields) {
    fields.Required("dragRotation", m_dragRotation);
    fields.Required("parentCharacter", m_parentCharacter);
    fields.Required("characterName", m_characterName);
    fields.Required("friendName", m_friendName);
    fields.Required("parentFriendCharacter", m_parentFriendCharacter);
    fields.Required("goLoadingStatus", m_goLoadingStatus);
}

void LobbyCharacterPreview::OnCreate() {
    if (!HasSession())
        return;
    m_goLoadingStatus->SetActive(false);
    m_characterName->Object().SetActive(false);
    m_friendName->Object().SetActive(false);
    // The manager may have announced itself before the podium was made.
    if (Game::CoreHandle().HasUI())
        Register();
    else
        IUIManager::OnInitializedEvent().Add(this, &LobbyCharacterPreview::Register);

    // Loaded as soon as the podium shows.
    m_targetAnimationClipName = k_IdleAnimationName;
    // Only records which character is wanted; a loan that is running takes precedence over the
    // profile. OnEnable does the loading, as it finds no config for this id yet.
    const ICharacterGacha* gacha = Gacha();
    m_currentCharacterId =
        gacha && gacha->HasActiveTimer() ? gacha->CurrentCharacterId() : Profile().CurrentCharacterId.Value();
}

void LobbyCharacterPreview::Register() {
    // Removed first, so the registration happens once. When OnCreate calls this directly there is
    // no subscription and the line has no effect.
    IUIManager::OnInitializedEvent().RemoveAll(this);
    UI().CharacterLobbyPreview = this;
}

void LobbyCharacterPreview::OnEnable() {
    if (!HasSession())
        return;
    Profile().CurrentCharacterId.OnChangedEvent.Add(this, &LobbyCharacterPreview::StartAsyncLoadingCharacterModel);
    if (ICharacterGacha* gacha = Gacha()) {
        gacha->OnTimerStarted.Add(this, &LobbyCharacterPreview::StartAsyncLoadingCharacterModel);
        gacha->OnTimerEnded.Add(this, &LobbyCharacterPreview::StartAsyncLoadingCharacterModel);
    }
    if (IFriendsSystem* friends = Friends()) {
        friends->OnNewPartyMemberEvent.Add(this, &LobbyCharacterPreview::NewPartyMember);
        friends->OnPartyMemberLeftEvent.Add(this, [this](const Friend&, bool) { PartyMemberLeft(); });
        friends->OnFriendCharacterUpdatedEvent.Add(this, &LobbyCharacterPreview::OnFriendCharacterUpdated);
        friends->OnLobbyStateChanged.Add(this, &LobbyCharacterPreview::OnLobbyStateChanged);
    }
    // Must precede the comparison below, because an expired or newly begun loan changes the
    // recorded id that the comparison reads.
    CheckForExpiredOffer();
    CheckPartyStatus();
    // A load asked for while the podium was hidden was stopped with it.
    const std::string wanted = m_currentCharacterId;
    // Compares the model that stands with the id last asked for. On the first enable there is no
    // config, so the load starts; with "a" standing and "a" wanted, nothing happens.
    if (!m_currentCharacter.config || m_currentCharacter.config->entityId != wanted) {
        // The id is passed on as a copy, since clearing the member would empty a reference to it
        // too.
        m_currentCharacterId.clear();
        StartAsyncLoadingCharacterModel(wanted);
    }
}

void LobbyCharacterPreview::OnDisable() {
    if (!HasSession() || World::Get().IsQuitting())
        return;
    Unsubscribe();
    m_asyncLoadingCharacterModelProcessing.Stop();
    // The stopped sequence can no longer hide its own loading sign, so it is hidden here.
    m_goLoadingStatus->SetActive(false);
}

void LobbyCharacterPreview::OnDestroy() {
    if (!HasSession())
        return;
    // Done again here because OnDisable skips it while the world is quitting.
    Unsubscribe();
    IUIManager::OnInitializedEvent().RemoveAll(this);
}

// The mirror of the subscriptions in OnEnable: an event added there needs its line here, or a
// hidden podium would go on reacting and a second enable would subscribe twice.
void LobbyCharacterPreview::Unsubscribe() {
    Profile().CurrentCharacterId.OnChangedEvent.RemoveAll(this);
    if (ICharacterGacha* gacha = Gacha()) {
        gacha->OnTimerStarted.RemoveAll(this);
        gacha->OnTimerEnded.RemoveAll(this);
    }
    if (IFriendsSystem* friends = Friends()) {
        friends->OnNewPartyMemberEvent.RemoveAll(this);
        friends->OnPartyMemberLeftEvent.RemoveAll(this);
        friends->OnFriendCharacterUpdatedEvent.RemoveAll(this);
        friends->OnLobbyStateChanged.RemoveAll(this);
    }
}

// The id is recorded even when no load starts, which lets OnEnable make up for a request that came
// while the podium was hidden. Example: "a" stands, "b" is loading and "a" is asked for again; the
// load of "b" stops, "a" counts as shown and the loading sign goes.
void LobbyCharacterPreview::StartAsyncLoadingCharacterModel(const std::string& characterId) {
    m_asyncLoadingCharacterModelProcessing.Stop();
    const bool shown = m_currentCharacter.config && m_currentCharacter.config->entityId == characterId;
    m_currentCharacterId = characterId;
    if (characterId.empty() || shown || !Object().IsActiveInHierarchy()) {
        m_goLoadingStatus->SetActive(false);
        return;
    }
    m_goLoadingStatus->SetActive(true);
    m_asyncLoadingCharacterModelProcessing = Start(LoadCharacter(characterId));
}

// The id is taken by value, because the sequence runs on after the caller's string may be gone.
Sequence LobbyCharacterPreview::LoadCharacter(std::string characterId) {
    if (const CharacterConfig* config = TryGetCharacterConfig(characterId)) {
        co_await NextFrame();
        if (const Template* model = LoadPreviewModel(*config, k_name)) {
            // The old model goes only once the new template is at hand. If the config or template
            // is missing, the old model and its record stay as they are.
            DestroyModel(m_currentCharacter.preview);
            m_currentCharacter = {config,
                                  PlacePreviewModel(*model, *m_parentCharacter, config->previewModelInLobbyPosition,
                                                    config->previewModelInLobbyRotation)};
            if (EntityPreview* preview = m_currentCharacter.preview) {
                // The character screen shows the model with its attachments and additive objects,
                // so a model that arrives while that screen is active gets both. The random start
                // time is for idle alone.
                const bool presented = Game::CoreHandle().HasUI() && UI().IsActiveScreen<ICharacterScreen>();
                preview->PlayAnim(m_targetAnimationClipName, presented, presented,
                                  m_targetAnimationClipName == k_IdleAnimationName);
                // Taken and cleared in one step, so the emotion is played by this model and not
                // again by the next one loaded.
                if (const EmotionConfig* emotion = std::exchange(m_emotionAfterLoad, nullptr))
                    preview->PlayEmotion(*emotion, config->gender);
            }
        }
    }
    m_goLoadingStatus->SetActive(false);
}

// Ignored while the podium is hidden. With no model yet, only the name is kept and the three flags
// are dropped; LoadCharacter works out its own when it plays that name.
void LobbyCharacterPreview::SetTargetAnimation(std::string_view name, bool enableAttachmentsAnimators,
                                               bool enableAdditiveObjects, bool randomNormalizeTime) {
    if (!Object().IsActiveInHierarchy())
        return;
    EntityPreview* preview = m_currentCharacter.preview;
    if (!preview) {
        m_targetAnimationClipName = name;
        return;
    }
    // A repeated request must not restart the animation that is already the target.
    if (m_targetAnimationClipName == name)
        return;
    m_targetAnimationClipName = name;
    preview->PlayAnim(name, enableAttachmentsAnimators, enableAdditiveObjects, randomNormalizeTime);
}

// The waiting emotion is dropped first, or a model still loading would start it after the return
// to idle. The emotion is stopped separately because SetTargetAnimation does nothing when idle is
// already the target.
void LobbyCharacterPreview::GoToIdleAnimation() {
    m_emotionAfterLoad = nullptr;
    if (EntityPreview* preview = m_currentCharacter.preview)
        preview->StopEmotion();
    SetTargetAnimation(k_IdleAnimationName, false, false, true);
}

void LobbyCharacterPreview::GoToPresentationAnimation() {
    m_emotionAfterLoad = nullptr;
    if (EntityPreview* preview = m_currentCharacter.preview)
        preview->StopEmotion();
    SetTargetAnimation(k_PresentationAnimationName, true, true, false);
}

// While a load is running, the emotion is kept as a pointer, so its config must outlive that load.
// With no load running the pointer is cleared, which also drops an earlier one.
void LobbyCharacterPreview::PlayEmotion(const EmotionConfig& emotion, CharacterGender gender) {
    // The model that is still coming dances it too, rather than the one that it replaces alone.
    m_emotionAfterLoad = m_asyncLoadingCharacterModelProcessing.IsRunning() ? &emotion : nullptr;
    if (EntityPreview* preview = m_currentCharacter.preview)
        preview->PlayEmotion(emotion, gender);
}

// Handles both ends of a loan missed while hidden. If the gacha's character is "b": with "b"
// recorded and the timer over, the profile's character returns; with "a" recorded and the timer
// running, "b" is loaded. In the other two cases nothing changes.
void LobbyCharacterPreview::CheckForExpiredOffer() {
    const ICharacterGacha* gacha = Gacha();
    if (!gacha || gacha->CurrentCharacterId().empty())
        return;
    const bool isShown = gacha->CurrentCharacterId() == m_currentCharacterId;
    if (isShown && !gacha->HasActiveTimer())
        StartAsyncLoadingCharacterModel(Profile().CurrentCharacterId.Value());
    // A loan that began while the lobby was hidden, on the free-character screen, is shown on return.
    else if (!isShown && gacha->HasActiveTimer())
        StartAsyncLoadingCharacterModel(gacha->CurrentCharacterId());
}

void LobbyCharacterPreview::CheckPartyStatus() {
    if (!IsPartyReady()) {
        // The party ended while the lobby was hidden: the member goes entirely, labels, scale and any load with it.
        if (m_hasPartyMember || m_friendCharacter.preview)
            PartyMemberLeft();
        return;
    }
    // The podium hears no news while it is hidden: a member who came, or changed character, meanwhile is met now.
    const Friend* member = OtherPartyMember();
    if (!member)
        return;
    // The member's present avatar is compared with the model that stands, which shows whether the
    // character changed while the podium was hidden.
    const bool isShown = m_friendCharacter.config && m_friendCharacter.config->entityId == member->friendAvatar;
    // An unknown member gets the full welcome with names and scale. For a known one only the model
    // is replaced, and not while a load is still running.
    if (!m_hasPartyMember)
        NewPartyMember(*member);
    else if (!isShown && !m_friendLoading.IsRunning())
        ShowFriendCharacter(member->friendAvatar);
}

// An avatar without a config brings no model, yet the member still counts as present: the names
// appear and the player's model shrinks to 0.9.
void LobbyCharacterPreview::NewPartyMember(const Friend& member) {
    m_hasPartyMember = true;
    if (const CharacterConfig* config = TryGetCharacterConfig(member.friendAvatar))
        LoadFriend(*config);
    m_parentCharacter->SetLocalScale(Vector3::One() * k_partyScale);
    ShowNames(member);
}

void LobbyCharacterPreview::ShowNames(const Friend& member) {
    // The host prefix goes to exactly one of the two names: the player's when hosting, otherwise
    // the friend's.
    const bool isHost = Friends() && Friends()->IsHost();
    // Nicknames are the players' own, never markup.
    m_characterName->SetPlainText(fmt::format("{}{}", isHost ? k_hostPrefix : "", Profile().Nickname.Value()));
    m_friendName->SetPlainText(fmt::format("{}{}", isHost ? "" : k_hostPrefix, member.friendNickname));
    m_characterName->Object().SetActive(true);
    m_friendName->Object().SetActive(true);
}

void LobbyCharacterPreview::LoadFriend(const CharacterConfig& config) {
    // Stopping the earlier load keeps two models from landing on the same spot when characters
    // change quickly.
    m_friendLoading.Stop();
    m_friendLoading = Start(AsyncLoadingFriendCharacter(&config));
}

// Takes the config by pointer and keeps it in m_friendCharacter, so the config must outlive both
// the load and the model.
Sequence LobbyCharacterPreview::AsyncLoadingFriendCharacter(const CharacterConfig* config) {
    co_await NextFrame();
    const Template* model = LoadPreviewModel(*config, k_name);
    if (!model)
        co_return;
    // Comes after the template check, so a failed load does not clear the spot by itself.
    ClearFriendCharacters();
    m_friendCharacter = {config,
                         PlacePreviewModel(*model, *m_parentFriendCharacter, config->previewModelInLobbyPosition,
                                           config->previewModelInLobbyRotation)};
    m_parentFriendCharacter->SetLocalScale(Vector3::One() * k_partyScale);
    // The friend's model takes the animation that is the target at this moment. Later changes
    // through SetTargetAnimation reach the player's model alone.
    if (EntityPreview* preview = m_friendCharacter.preview)
        preview->PlayAnim(m_targetAnimationClipName, false, false, true);
}

// Everything under the friend's parent is destroyed, so nothing lasting may be placed there.
// Clearing the record as well makes the next comparison see no character shown.
void LobbyCharacterPreview::ClearFriendCharacters() {
    for (GameObject* child : m_parentFriendCharacter->Children())
        child->Destroy();
    m_friendCharacter = {};
}

void LobbyCharacterPreview::PartyMemberLeft() {
    m_hasPartyMember = false;
    // The load is stopped before the clearing, or its model would appear on the podium after the
    // member has gone.
    m_friendLoading.Stop();
    ClearFriendCharacters();
    m_currentFriendCharacterId.clear();
    m_parentCharacter->SetLocalScale(Vector3::One());
    m_characterName->Object().SetActive(false);
    m_friendName->Object().SetActive(false);
}

void LobbyCharacterPreview::OnFriendCharacterUpdated(const std::string& characterId) {
    // The id is empty after a departure, so the first update for the next member is not taken for
    // a repeat.
    if (!m_currentFriendCharacterId.empty() && m_currentFriendCharacterId == characterId)
        return;
    ShowFriendCharacter(characterId);
}

// Unlike LoadFriend alone, this empties the spot at once, so the old character is not seen while
// the new one loads. If the party is not ready, the spot stays empty.
void LobbyCharacterPreview::ShowFriendCharacter(const std::string& characterId) {
    m_currentFriendCharacterId = characterId;
    m_friendLoading.Stop();
    ClearFriendCharacters();
    if (!IsPartyReady())
        return;
    if (const CharacterConfig* config = TryGetCharacterConfig(characterId))
        LoadFriend(*config);
}

void LobbyCharacterPreview::OnLobbyStateChanged(bool isHidden) {
    // Without a ready party and a friend's model there is nothing to switch. The player's own
    // model stays visible either way; only the friend's side and both names follow the lobby's
    // state.
    if (!IsPartyReady() || !m_friendCharacter.preview)
        return;
    m_parentFriendCharacter->Object().SetActive(!isHidden);
    m_characterName->Object().SetActive(!isHidden);
    m_friendName->Object().SetActive(!isHidden);
}

} // namespace game
