/*
 * Stores messages for players until their devices collect them. Subscribe ties a device to one
 * user, Send writes a copy of a message for each device tied to the receiver, and Collect hands a
 * device its copies. A copy stays after it is returned and goes when a later call acknowledges its
 * id or when it expires, so a lost reply can be asked for again.
 */
#include "server/api/mailboxes.h"

#include "server/database/refusal.h"

namespace server {
namespace {

using platform::Node;

/// Messages are about the present moment. An invitation that waits longer is found in the list of pending ones.
constexpr int64_t k_lifetimeMs = 60'000;
// Further messages stay stored and follow once these are acknowledged.
constexpr int64_t k_messagesPerCollection = 64;

} // namespace

Mailboxes::Mailboxes(Database& database, const platform::Clock& clock)
    : m_database(database), m_sql(database.Sql()), m_clock(clock) {
    // The device is the key, so it has one user at a time, while a user may have several devices.
    // AUTOINCREMENT never reuses an id; a reused one could fall at or below lastReceived and be
    // deleted unread.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS subscriptions (device TEXT PRIMARY KEY, user TEXT);
        CREATE INDEX IF NOT EXISTS subscriptions_by_user ON subscriptions (user);
        CREATE TABLE IF NOT EXISTS messages (
            id INTEGER PRIMARY KEY AUTOINCREMENT, device TEXT, user TEXT, expires INTEGER, data TEXT);
        CREATE INDEX IF NOT EXISTS messages_by_device ON messages (device);
        CREATE INDEX IF NOT EXISTS messages_by_expiry ON messages (expires);)");
}

void Mailboxes::Subscribe(const Caller& caller, std::string_view userId, std::string_view pushToken) {
    Require(pushToken == protocol::PushTokenOf(caller.deviceId), HttpStatus::Forbidden,
            "the push token is another device's");
    m_sql.Run("REPLACE INTO subscriptions VALUES (?, ?)", {caller.deviceId, userId});
}

void Mailboxes::Send(std::string_view userId, std::string_view action, const Player& sender, Details details) {
    Node data = Node::MakeMap({{"action", action},
                               {"senderId", sender.id},
                               {"senderNickname", sender.nickname},
                               {"senderAvatar", sender.avatar}});
    for (const auto& [key, value] : details)
        data.Set(key, value);
    // A user with no subscribed device gets no row at all, so subscribing later does not bring the
    // message back.
    m_sql.Run("INSERT INTO messages (device, user, expires, data) SELECT device, user, ?, ? FROM subscriptions WHERE "
              "user = ?",
              {platform::ToUnixMilliseconds(m_clock.UtcNow()) + k_lifetimeMs, WriteJson(data), userId});
}

Node Mailboxes::Collect(const Caller& caller, int64_t lastReceived) {
    // Clears expired messages of all devices, not just the caller's.
    m_sql.Run("DELETE FROM messages WHERE expires < ?", {platform::ToUnixMilliseconds(m_clock.UtcNow())});
    m_sql.Run("DELETE FROM messages WHERE device = ? AND id <= ?", {caller.deviceId, lastReceived});

    Node messages = Node::MakeArray();
    for (const SqlRow& row : m_sql.Rows("SELECT id, user, data FROM messages WHERE device = ? ORDER BY id LIMIT ?",
                                        {caller.deviceId, k_messagesPerCollection})) {
        if (!m_database.Owns(caller, row.Text(1))) { // The device has signed out since it subscribed.
            // Deleted rather than skipped, or it would take up a place within the limit until it
            // expired.
            m_sql.Run("DELETE FROM messages WHERE id = ?", {row.Integer(0)});
            continue;
        }
        Node message = Node::MakeMap({{"id", row.Integer(0)}, {"data", platform::ParseJson(row.Text(2))}});
        messages.Push(std::move(message));
    }
    return messages;
}

} // namespace server
