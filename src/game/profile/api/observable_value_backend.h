#pragma once

#include "game/core/values/observable_value.h"

namespace game {

class BackendValue;

/// The player's node in the database, as the profile's values see it. It takes writes only while it is known to hold
/// what this device holds, so that a part of one profile never lands on top of another.
class ProfileNode final : public Tracked {
public:
    /// An ordinary change has been made.
    Event<> OnChangeStartedEvent;
    /// It has reached the database.
    Event<> OnSetValueEvent;

    /// In the order of their declaration.
    std::vector<BackendValue*> values;

    /// Nothing when the read fails; a null node when there is no such profile.
    static Task<std::optional<Node>> Read(std::string profileId);

    void Open(std::string profileId);
    /// A failed write does this too. The next reconciliation then sends what is missing.
    void Close();
    bool IsOpen() const { return !m_profileId.empty(); }

    /// Whether the database holds the value afterwards.
    Task<bool> Write(std::string variableName, Node value, bool callSetEvent);

private:
    Task<bool> Send(std::string variableName, Node value);

    std::string m_profileId;
    /// What was last sent of each record, so that an unchanged one is not sent again.
    TextMap<Node> m_sentRecords;
};

/// What all synchronised values share, whatever their type.
class BackendValue {
public:
    BackendValue(ProfileNode& node, std::string_view variableName);
    BackendValue(const BackendValue&) = delete;

    std::string_view VariableName() const { return m_variableName; }

    /// Announces the value and writes it; this is how a record that was edited in place is published. The set event
    /// stamps the profile.
    Task<bool> TaskSendToDatabase(bool callSetEvent);
    void SendToDatabase(bool callSetEvent = true) { TaskSendToDatabase(callSetEvent); }
    /// Takes over a value that was read; null is the default. Silent. False, with the local value kept, when it is
    /// malformed.
    bool Adopt(const Node& stored);

    /// Raises the change event.
    virtual void Announce() = 0;

    /// Its JSON form is {"value": ...}.
    virtual void Describe(Fields& fields) = 0;

protected:
    ~BackendValue() = default;

    Task<bool> Write(bool callSetEvent) { return m_node.Write(std::string(m_variableName), ToNode(), callSetEvent); }

private:
    virtual Node ToNode() const = 0;
    virtual void FromNode(const Node& stored) = 0;

    ProfileNode& m_node;
    std::string_view m_variableName;
};

/// A value of the profile that is mirrored to the database. A change applies at once; the write follows.
template <typename T>
class ObservableValueBackend final : public BackendValue {
public:
    using BackendValue::BackendValue;

    mutable Event<const T&> OnChangedEvent;

    /// A fetch replaces a record: keep none of its lists across an await.
    const T& Value() const { return m_value; }
    /// For a change in place; `SendToDatabase` publishes it.
    T& Edit() { return m_value; }

    void Set(T value) { SetValue(std::move(value)); }

    void SetValue(T value, bool withLocalNotificationChangedEvent = true, bool sendToDatabase = true) {
        m_value = std::move(value);
        if (withLocalNotificationChangedEvent)
            Announce();
        if (sendToDatabase)
            Write(true);
    }

    void Announce() override { OnChangedEvent(m_value); }
    void Describe(Fields& fields) override { fields.Optional("value", m_value); }

private:
    Node ToNode() const override { return WriteValue(m_value); }
    void FromNode(const Node& stored) override {
        m_value = stored.IsNull() ? T{} : ReadValue<T>(stored, ReadContext());
    }

    T m_value{};
};

} // namespace game
