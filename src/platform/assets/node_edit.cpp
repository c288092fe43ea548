/*
 * Edits node trees in place: lays one over another, and puts values where texts name them.
 * `SubstituteNames` leaves the names it does not find, so it can run several times with different
 * values. `RefuseUnknownNames` has to come last, because it turns `$$name` into `$name`, which a
 * later substitution would take for a name.
 */
#include "platform/assets/node_edit.h"

#include <cctype>

#include <fmt/core.h>

#include "platform/base/text.h"

namespace platform {
namespace {

// A letter must follow the `$`, so `$5` and `$$name` are not names. The cast is needed because
// `isalpha` is undefined for negative values.
bool IsName(const std::string& text) {
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]));
}

// The kind of node is tested before the visit, so a value that `visit` puts in is not walked in
// the same pass: a `$b` that replaces `$a` stays.
template <typename Visit>
void ForEachText(Node& node, const Visit& visit) {
    if (node.IsText()) {
        visit(node);
    } else if (node.IsArray()) {
        for (Node& item : node.Items())
            ForEachText(item, visit);
    } else if (node.IsMap()) {
        for (Node::Member& member : node.Members())
            ForEachText(member.value, visit);
    }
}

const Node* FindByPath(const Node& values, std::string_view path) {
    const Node* found = &values;
    for (const std::string_view key : Split(path, '.'))
        found = found ? found->Find(key) : nullptr;
    return found;
}

} // namespace

// Laying `{b: {c: 3}, d: 4}` over `{a: 1, b: {c: 2}}` gives `{a: 1, b: {c: 3}, d: 4}`. A null
// override replaces what was there too.
void MergeNodes(Node& base, const Node& overrides) {
    if (!base.IsMap() || !overrides.IsMap()) {
        base = overrides;
        return;
    }
    base.CopySource(overrides);
    for (const auto& [key, value] : overrides.Members()) {
        if (Node* existing = base.Find(key))
            MergeNodes(*existing, value);
        else
            base.Set(key, value);
    }
}

void MergeNodes(Node& base, Node&& overrides) {
    if (!base.IsMap() || !overrides.IsMap()) {
        base = std::move(overrides);
        return;
    }
    base.CopySource(overrides);
    for (auto& [key, value] : overrides.Members()) {
        if (Node* existing = base.Find(key))
            MergeNodes(*existing, std::move(value));
        else
            base.Set(key, std::move(value));
    }
}

void SubstituteNames(Node& node, const Node& values) {
    ForEachText(node, [&](Node& text) {
        if (!IsName(text.AsText()))
            return;
        if (const Node* value = FindByPath(values, std::string_view(text.AsText()).substr(1)))
            text = *value;
    });
}

void RefuseUnknownNames(Node& node) {
    ForEachText(node, [](Node& text) {
        if (IsName(text.AsText()))
            text.Fail(fmt::format("'{}' is neither a parameter nor a constant of the theme", text.AsText()));
        if (text.AsText().starts_with("$$"))
            text = text.AsText().substr(1);
    });
}

} // namespace platform
