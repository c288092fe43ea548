/*
 * Walks the field list that a type gives in `Describe`, to load its values from a node, write them
 * to one or copy them from another instance. `Record` keeps an untyped pointer with its describe
 * function, and passes that function a `Fields` whose `Visit` does the work: `FieldReader` decodes
 * and gathers errors, while `FieldWalker` runs one lambda on each field. Copying walks both
 * instances and pairs their fields by position alone, so `Describe` must list the same members in
 * the same order each time.
 */
#include "platform/assets/fields.h"

#include <algorithm>
#include <deque>

#include <fmt/core.h>

namespace platform {
namespace {

/// Reads every listed field of a map, and gathers what is wrong with any of them, so that one load reports every
/// mistake in it.
class FieldReader final : public Fields {
public:
    FieldReader(const Node& node, const ReadContext& context) : m_node(node), m_context(context) {}

    bool IsReading() const override { return true; }

    void Check(bool holds, std::string_view problem) override {
        if (!holds)
            Note([&] { m_node.Fail(problem); });
    }

    // Must run after `Describe`, which fills `m_known`. Shorthand keys count as known too, since
    // they also pass through `Visit`.
    void RefuseUnknownMembers() {
        for (const auto& [key, value] : m_node.Members())
            if (std::ranges::find(m_known, key) == m_known.end())
                Note([&] { value.Fail(fmt::format("unknown field '{}'", key)); });
    }

    void ThrowProblems() const {
        if (!m_problems.empty())
            throw DataError(m_problems);
    }

private:
    bool Visit(const Field& field) override {
        // Noted before any early return, so that a key with a bad value is not reported as unknown
        // as well.
        m_known.push_back(field.name);
        const Node* value = m_node.Find(field.name);
        if (field.isRequired && m_context.IsStrict() && (!value || value->IsNull()))
            Note([&] { m_node.Fail(fmt::format("the required field '{}' is missing", field.name)); });
        if (!value)
            return false;
        try {
            field.type->read(field.value, *value, m_context);
        } catch (const DataError& error) {
            // The codec sees a null first. Only if it refuses one does lenient reading drop the
            // error and treat the field as not read, which also skips its range check.
            if (value->IsNull() && !m_context.IsStrict())
                return false;
            Add(error.Within(fmt::format("in '{}'", field.name)));
            return false;
        }
        return true;
    }

    // Called only after `Visit` has returned true for this name, so `Find` cannot give null here.
    // With `Between(0, 5)` a 7 reads "7 is out of its range, from 0 to 5"; a list reports each of
    // its bad values.
    void RefuseOutOfRange(std::string_view name, double value, const ValueRange& range) override {
        const std::string rule =
            range.rule.empty() ? fmt::format("from {:g} to {:g}", range.min, range.max) : std::string(range.rule);
        Note([&] { m_node.Find(name)->Fail(fmt::format("{:g} is out of its range, {}, in '{}'", value, rule, name)); });
    }

    // Turns the `DataError` that `fail` throws into noted problems, so that the walk goes on to
    // the next field. Other exceptions pass through.
    template <typename Failure>
    void Note(Failure fail) {
        try {
            fail();
        } catch (const DataError& error) {
            Add(error);
        }
    }

    void Add(const DataError& error) {
        m_problems.insert(m_problems.end(), error.Problems().begin(), error.Problems().end());
    }

    const Node& m_node;
    const ReadContext& m_context;
    std::vector<std::string_view> m_known;
    std::vector<std::string> m_problems;
};

// `IsReading` stays false here, so shorthand keys never reach the action, and the false from
// `Visit` skips the range checks.
template <typename Action>
class FieldWalker final : public Fields {
public:
    explicit FieldWalker(Action action) : m_action(action) {}

private:
    bool Visit(const Field& field) override {
        m_action(field);
        return false;
    }

    Action m_action;
};

} // namespace

ReadContext ReadContext::Strict() {
    ReadContext context;
    context.m_isStrict = true;
    return context;
}

Assets& ReadContext::AssetsFor(const Node& node) const {
    if (!m_assets)
        node.Fail("an asset cannot be named here");
    return *m_assets;
}

Tracked& ReadContext::Resolve(const Node& path, Accepts, const std::type_info&) const {
    path.Fail("only a template or a scene can refer to an object");
}

Tracked* CloneMap::Find(const Tracked* original) const {
    // The search gives the first pair not below `original`, which may belong to another object,
    // hence the test for equality.
    const auto found = std::ranges::lower_bound(m_pairs, original, {}, &Pair::first);
    return found != m_pairs.end() && found->first == original ? found->second : nullptr;
}

// A null node passes as a map without members. Problems are thrown only once the whole walk is
// done, so the value may be partly filled by then.
void Record::Read(const Node& node, const ReadContext& context) const {
    if (!node.IsMap() && !node.IsNull())
        node.Fail("expected a map of fields");
    FieldReader reader(node, context);
    m_describe(m_value, reader);
    if (context.IsStrict() && node.IsMap())
        reader.RefuseUnknownMembers();
    reader.ThrowProblems();
}

Node Record::Write() const {
    Node node = Node::MakeMap();
    FieldWalker writer([&](const Field& field) { node.Set(field.name, field.type->write(field.value)); });
    m_describe(m_value, writer);
    return node;
}

void Record::CopyFrom(const Record& original, const CloneMap& clones) const {
    // A list for each copy in progress on this thread, since a field's copy may copy a record of its own. They are kept
    // for the next copies: a new list for each component was a good part of what cloning an object allocated.
    thread_local std::deque<std::vector<const void*>> lists;
    // The index of the first list not in use: a copy nested in this one takes the next.
    thread_local std::size_t depth = 0;
    if (depth == lists.size())
        lists.emplace_back();
    // Stays valid when a nested copy adds a list, because a deque does not move its elements when
    // it grows at the end.
    std::vector<const void*>& sources = lists[depth];
    sources.clear();
    // The destructor restores the depth even if a field's copy throws.
    const struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;

    FieldWalker lister([&](const Field& field) { sources.push_back(field.value); });
    original.m_describe(original.m_value, lister);

    // The first walk stored the originals' addresses, say of `a`, `b` and `c`; this one takes them
    // as 0, 1 and 2. `at` throws if it lists more fields than the first.
    std::size_t next = 0;
    FieldWalker copier([&](const Field& field) { field.type->copy(field.value, sources.at(next++), clones); });
    m_describe(m_value, copier);
}

} // namespace platform
