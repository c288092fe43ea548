#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/shortcuts.h"
#include "tools/drive/commands.h"
#include "tools/hostile/hostile_calls.h"

#include <set>

namespace tools {

using namespace game;

namespace {

/// Well within what the server lets one client send, so that it hears the whole barrage rather than cutting it off.
constexpr double k_packetsPerSecond = 800;
constexpr double k_bytesPerSecond = 200 * 1024;
/// About what a call's other fields take beside its arguments and name.
constexpr size_t k_callOverheadBytes = 32;
/// What may stay unsent for being too large: more than the fields could ever take.
constexpr size_t k_sizeMarginBytes = 256;

/// Sends calls no faster than the server allows, running frames while it waits, and fails once the room is lost.
class PacedSender {
public:
    PacedSender(Driver& driver, double seconds)
        : m_driver(driver), m_start(Time::PreciseUnscaledNow()), m_deadline(m_start + seconds) {}

    void Send(ViewId view, std::string_view name, const NetworkArray& arguments) {
        const protocol::Bytes bytes = EncodeArguments(arguments);
        if (bytes.size() + name.size() + k_sizeMarginBytes > protocol::k_maxRequestBytes)
            return;
        m_packets += 1;
        m_bytes += static_cast<double>(bytes.size() + name.size() + k_callOverheadBytes);
        while (IsAhead())
            RunFrame();
        Net().Send(protocol::request::Call{.view = view, .name = name, .arguments = bytes});
        ++m_sent;
    }

    void RunFrame() {
        if (Time::PreciseUnscaledNow() > m_deadline)
            throw CommandError(fmt::format("only {} calls went out in the time given", m_sent));
        m_driver.RunFrame();
        if (!Net().InRoom() || Net().IsOffline())
            throw CommandError(fmt::format("the room was lost after {} calls", m_sent));
    }

    int Sent() const { return m_sent; }

private:
    bool IsAhead() const {
        const double elapsed = Time::PreciseUnscaledNow() - m_start;
        return m_packets > elapsed * k_packetsPerSecond || m_bytes > elapsed * k_bytesPerSecond;
    }

    Driver& m_driver;
    double m_start = 0;
    double m_deadline = 0;
    double m_packets = 0;
    double m_bytes = 0;
    int m_sent = 0;
};

/// A character of another player, for the values that name one.
uint8_t VictimId() {
    for (const CharacterData* record : Gameplay().CharactersData())
        if (!record->isLocalUser && !record->isSpawnedAsBot)
            return static_cast<uint8_t>(record->id);
    return 0;
}

/// Takes the master's role as the frame-rate hand-over would, tries to make every other player unready and to kick it,
/// and gives the role back.
void TryToEmptyTheRoom() {
    namespace request = protocol::request;
    Room& room = *Net().CurrentRoom();
    const ActorNumber own = Net().LocalPlayer().Actor();
    const ActorNumber former = room.Master().Actor();
    Net().Send(request::SetMaster{own});
    for (const Player* player : room.Players()) {
        if (player->Actor() == own)
            continue;
        Net().Send(request::SetPlayerProperties{player->Actor(), {{"pll", false}, {"ppi", false}, {"pt", uint8_t{0}}}});
        Net().Send(request::Kick{player->Actor()});
    }
    if (former != own)
        Net().Send(request::SetMaster{former});
}

/// `barrage SECONDS`: as a hostile player, sends every remote call that the live objects of the room declare, each in
/// every wrong way, to the view and to views that do not exist, within that time; then names itself master and tries to
/// kick everybody else, and runs a frame. It fails when the room is lost on the way or the time is too short.
void SendBarrage(Driver& driver, Arguments& arguments) {
    const double seconds = arguments.Number();
    if (!Net().InRoom() || Net().IsOffline() || !RunningMode())
        throw CommandError("the barrage needs a match in an online room");
    const CharacterData* own = Gameplay().LocalUserCharacterData();
    const HostileNames named{.stranger = Net().LocalPlayer().Actor(),
                             .own = own ? static_cast<uint8_t>(own->id) : uint8_t{255},
                             .victim = VictimId()};
    const std::vector<HostileTarget> targets = HostileTargets(World::Get(), named);
    PacedSender sender(driver, seconds);
    std::set<std::string> names;
    for (const HostileTarget& target : targets) {
        const bool isNewName = names.insert(target.name).second;
        for (const NetworkArray& wrong : target.barrage) {
            sender.Send(target.view, target.name, wrong);
            if (isNewName)
                for (const ViewId nobody : UnknownViews())
                    sender.Send(nobody, target.name, wrong);
        }
    }
    TryToEmptyTheRoom();
    sender.RunFrame();
    LogInfo("barrage: {} calls of {} kinds to {} calls of live objects", sender.Sent(), names.size(), targets.size());
}

} // namespace

void AddHostileCommands(Driver& driver) {
    driver.AddCommand("barrage", SendBarrage);
}

} // namespace tools
