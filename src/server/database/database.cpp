/*
 * Guards a JSON tree of three tables: the link from a device or account to its profile, the
 * profiles, and the bans. Read and Write both pass through Authorize, which checks the path and
 * who may reach it; Write then applies the rules of the table before it touches the tree. Storing
 * a link also records a claim, which decides later who may link that profile again. Owns goes by
 * the current links, not by the claims.
 */
#include "server/database/database.h"

#include "protocol/cloud/names.h"
#include "server/database/refusal.h"

namespace server {
namespace {

using platform::Node;

constexpr std::string_view k_links = "AccountsIds";
constexpr std::string_view k_profiles = "UsersProfiles";
constexpr std::string_view k_bans = "BannedDevicesIds";

constexpr int64_t k_maxClaimsPerOwner = 16;

} // namespace

// The members m_identities and m_tree are built from m_sql before this body runs, so m_sql must
// stay declared ahead of them.
Database::Database(const std::filesystem::path& file) : m_sql(file) {
    // A claim outlives its link. Profile ids are public, so a profile whose last link has gone must not fall to the
    // first stranger who names it.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS claims (profile TEXT, owner TEXT, PRIMARY KEY (profile, owner));
        CREATE INDEX IF NOT EXISTS claims_by_owner ON claims (owner);)");
}

std::optional<std::string> Database::Read(const Caller& caller, std::span<const std::string> keys) {
    return m_tree.Read(Authorize(caller, keys));
}

void Database::Write(const Caller& caller, std::span<const std::string> keys, const Node& value) {
    const TreePath path = Authorize(caller, keys);
    if (path.table == k_bans) {
        // Authorize also lets the caller's account id through, so the device is compared again
        // here. Null, which would remove the ban, is not equal to true and is refused.
        Require(path.record == caller.deviceId && value == Node(true), HttpStatus::Forbidden,
                "a client may ban its own device, and never lift a ban");
    } else if (path.table == k_profiles) {
        // This holds for null too, so a client cannot remove a whole profile at once.
        Require(!path.member.empty(), HttpStatus::BadRequest, "a profile is written one variable at a time");
    } else if (!value.IsNull()) {
        // Link comes before the tree is written, so a refused link never reaches it. Removing a
        // link skips this step and keeps the claim.
        Link(caller, path.record, value);
    }

    if (value.IsNull())
        m_tree.Remove(path);
    else
        m_tree.Write(path, WriteJson(value));
}

bool Database::Owns(const Caller& caller, std::string_view profileId) {
    return IsLinked(caller.deviceId, profileId) || IsLinked(caller.accountId, profileId);
}

bool Database::KnowsProfile(std::string_view profileId) {
    return m_sql.FirstRow("SELECT 1 FROM claims WHERE profile = ? LIMIT 1", {profileId}).has_value();
}

bool Database::AdmitsToRooms(std::string_view userId, std::string_view proof) {
    const std::optional<Caller> caller = m_identities.CheckRoomProof(proof, userId);
    return caller && Owns(*caller, userId);
}

bool Database::AreFriends(std::string_view userId, std::string_view friendId) {
    // The friends' table belongs to the API, which may not have made it yet in this file.
    const bool tableExists =
        m_sql.FirstRow("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'friends'").has_value();
    // The order matters: selecting from a table that does not exist is an SQL error.
    return tableExists && m_sql.FirstRow("SELECT 1 FROM friends WHERE user = ? AND friend = ?", {userId, friendId});
}

std::vector<std::string> Database::SetBanned(std::string_view id, bool banned) {
    return m_sql.Atomically([&] {
        std::vector<std::string> reached;
        // For a profile claimed by device D and account A, the list becomes D and A. An id that is
        // neither known nor claimed gives an empty list, and nothing is written.
        if (m_identities.Knows(id))
            reached.emplace_back(id);
        for (const SqlRow& claim : m_sql.Rows("SELECT owner FROM claims WHERE profile = ?", {id}))
            reached.push_back(claim.Text(0));
        // This goes to the tree directly, because Write lets nobody lift a ban. Lifting one stores
        // false and keeps the entry.
        for (const std::string& owner : reached)
            m_tree.Write({k_bans, owner}, WriteJson(Node(banned)));
        return reached;
    });
}

TreePath Database::Authorize(const Caller& caller, std::span<const std::string> keys) {
    Require(protocol::IsValidPath(keys), HttpStatus::BadRequest, "the path is not valid");
    // The path must be checked first, as the first two keys are read without a look at the size.
    // The result only views the keys, so it must not outlive them.
    const TreePath path{keys[0], keys[1], keys.size() > 2 ? keys[2] : std::string_view()};
    if (path.table == k_profiles) {
        Require(Owns(caller, path.record), HttpStatus::Forbidden,
                "the profile is not linked to this device or account");
    } else {
        Require((path.table == k_links || path.table == k_bans) && path.member.empty(), HttpStatus::Forbidden,
                "the database has no such place");
        Require(caller.Is(path.record), HttpStatus::Forbidden, "the entry belongs to another device or account");
    }
    return path;
}

void Database::Link(const Caller& caller, std::string_view ownerId, const Node& profile) {
    Require(profile.IsText() && protocol::IsValidKey(profile.AsText()), HttpStatus::BadRequest,
            "a link holds a profile id");
    const std::string& profileId = profile.AsText();
    // A claim by either id will do: a profile first linked by the device can later be linked to
    // the account signed in on it.
    const bool isCallers = m_sql.Count("SELECT count(*) FROM claims WHERE profile = ? AND owner IN (?, ?)",
                                       {profileId, caller.deviceId, caller.accountId}) > 0;
    Require(isCallers || !KnowsProfile(profileId), HttpStatus::Forbidden, "the profile belongs to someone else");
    // The profile itself is not counted. An owner with 16 claims can return to any of those
    // profiles, but a 17th is refused.
    Require(m_sql.Count("SELECT count(*) FROM claims WHERE owner = ? AND profile != ?", {ownerId, profileId}) <
                k_maxClaimsPerOwner,
            HttpStatus::TooLarge, "this device or account has had too many profiles");
    m_sql.Run("INSERT OR IGNORE INTO claims VALUES (?, ?)", {profileId, ownerId});
}

bool Database::IsLinked(std::string_view ownerId, std::string_view profileId) {
    // The tree holds JSON text, so the id is compared in its quoted form. An empty owner, such as
    // the account of a signed-out caller, is linked to nothing.
    return !ownerId.empty() && protocol::IsValidKey(profileId) &&
           m_tree.Read({k_links, ownerId}) == WriteJson(Node(std::string(profileId)));
}

} // namespace server
