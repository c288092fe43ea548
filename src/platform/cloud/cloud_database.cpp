/*
 * Reads and writes values of the server's tree as JSON posts. Both go through `PostInOrder`, so a
 * read called after a write reaches the server after it. A failed read is kept inside its
 * snapshot, while a failed write throws to its awaiter.
 */
#include "platform/cloud/cloud_database.h"

#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {
namespace {

Node RequestFor(const DatabasePath& path) {
    if (!protocol::IsValidPath(path))
        throw CloudError("the path is not valid");
    Node keys = Node::MakeArray();
    for (const std::string& key : path)
        keys.Push(key);
    return Node::MakeMap({{"path", std::move(keys)}});
}

} // namespace

// Looks at the error first, because a failed snapshot also holds a default value that could pass
// for an absent one.
DatabaseSnapshot::Outcome DatabaseSnapshot::Result() const {
    if (m_error)
        return Outcome::Failed;
    return m_value.IsNull() ? Outcome::Absent : Outcome::Present;
}

const Node& DatabaseSnapshot::Value() const {
    if (m_error)
        throw *m_error;
    return m_value;
}

CloudDatabase::CloudDatabase() : m_connection(Service<CloudConnection>()) {}

Task<DatabaseSnapshot> CloudDatabase::Read(DatabasePath path) {
    // The path is checked inside the `try`, so an invalid one also comes back as a failed
    // snapshot.
    try {
        co_return DatabaseSnapshot(
            JsonOf(co_await m_connection.PostInOrder(protocol::endpoints::k_read, RequestFor(path))));
    } catch (const CloudError& error) {
        co_return DatabaseSnapshot(error);
    }
}

Task<> CloudDatabase::Write(DatabasePath path, Node value) {
    Node request = RequestFor(path);
    request.Set("value", std::move(value));
    // The returned JSON is dropped; the call is there to throw when the write was refused or the
    // answer is not JSON.
    JsonOf(co_await m_connection.PostInOrder(protocol::endpoints::k_write, request));
}

Task<int64_t> CloudDatabase::MeasureServerTimeOffset() {
    const Node hello = JsonOf(co_await m_connection.Get(protocol::endpoints::k_hello));
    // Server minus device: 5,000 against 4,800 gives 200, and a device that runs ahead gives a
    // negative offset.
    co_return hello["unixMs"].AsInteger() - ToUnixMilliseconds(Time::UtcNow());
}

} // namespace platform
