/*
 * Converts plain field values to and from nodes. `PlainCodec` forwards reading to a `Decode`
 * overload and writing to an `Encode` overload, chosen by the value's type, and the instantiations
 * below make both available to other files. Input of the wrong shape is reported through the node
 * it came from. A new plain type needs both conversions, an instantiation here and a `Codec` in
 * the header.
 */
#include "platform/assets/fields.h"

#include <bit>

#include <fmt/core.h>

namespace platform {
namespace {

constexpr std::string_view k_axisNames = "xyzw";

// As many floats as fit in `V`, so a vector of 12 bytes gives three. The bit casts rely on `V`
// holding nothing but floats, in axis order.
template <typename V>
using Axes = std::array<float, sizeof(V) / sizeof(float)>;

template <typename V>
concept AxisValue = AnyVector<V> || std::same_as<V, Vector4> || std::same_as<V, Quaternion>;

void Decode(bool& value, const Node& node) {
    value = node.AsBool();
}

template <std::floating_point T>
void Decode(T& value, const Node& node) {
    value = static_cast<T>(node.AsNumber());
}

// An unquoted 12 in YAML is a number, so it is turned back into "12" where a text is wanted.
void Decode(std::string& text, const Node& node) {
    text = node.IsInteger() ? std::to_string(node.AsInteger()) : node.AsText();
}

void Decode(Node& value, const Node& node) {
    value = node;
}

template <AxisValue V>
void DecodeAxes(V& vector, const Node& node) {
    // Starts from the current value, so a map may name just some axes: `{y: 5}` over (1, 2, 3)
    // gives (1, 5, 3). A single number fills all axes, and a list must have exactly one number per
    // axis.
    auto axes = std::bit_cast<Axes<V>>(vector);
    if (node.IsNumber()) {
        axes.fill(node.AsFloat());
    } else if (node.IsMap()) {
        for (std::size_t i = 0; i < axes.size(); ++i)
            if (const Node* axis = node.Find(k_axisNames.substr(i, 1)))
                axes[i] = axis->AsFloat();
    } else {
        ReadValue(axes, node);
    }
    vector = std::bit_cast<V>(axes);
}

template <AxisValue V>
void Decode(V& vector, const Node& node) {
    DecodeAxes(vector, node);
}

// Preferred over the template above because it is not one. Four numbers are the components
// themselves; any other list is read as three Euler angles and fails if it has another length.
void Decode(Quaternion& rotation, const Node& node) {
    if (node.IsMap() || node.Items().size() == 4)
        DecodeAxes(rotation, node);
    else
        rotation = Quaternion::Euler(ReadValue<Vector3>(node));
}

void Decode(Color& color, const Node& node) {
    // Anything but a list counts as zero and falls through to the hex form. An empty list, or one
    // of five, ends at the failure below.
    const std::size_t count = node.IsArray() ? node.Items().size() : 0;
    if (count == 2) {
        // The first item is itself read as a colour, so `["#ffcc00", 0.5]` works as well as a list
        // inside the list.
        color = ReadValue<Color>(node.Items()[0]).WithAlpha(node.Items()[1].AsFloat());
    } else if (count == 3) {
        const auto [r, g, b] = ReadValue<Vector3>(node);
        color = {r, g, b};
    } else if (count == 4) {
        color = std::bit_cast<Color>(ReadValue<Vector4>(node));
    } else if (const auto parsed = node.IsText() ? Color::FromHex(node.AsText()) : std::nullopt) {
        color = *parsed;
    } else {
        node.Fail("expected a colour such as \"#ffcc00\"");
    }
}

// Goes through the list codec, so it needs exactly four numbers and has none of the short forms of
// vectors.
void Decode(Rect& rect, const Node& node) {
    rect = std::bit_cast<Rect>(ReadValue<Axes<Rect>>(node));
}

Curve::Key DecodeKey(const Node& node) {
    const auto numbers = ReadValue<std::vector<float>>(node);
    if (numbers.size() != 2 && numbers.size() != 3)
        node.Fail("expected [time, value] or [time, value, slope]");
    // A missing slope is kept apart from a slope of zero: `[0, 1]` has none, `[0, 1, 0]` is flat.
    return {numbers[0], numbers[1], numbers.size() == 3 ? std::optional(numbers[2]) : std::nullopt};
}

void Decode(Curve& curve, const Node& node) {
    if (node.IsNumber()) {
        curve = Curve::Constant(node.AsFloat());
        return;
    }
    std::vector<Curve::Key> keys;
    std::ranges::transform(node.Items(), std::back_inserter(keys), DecodeKey);
    curve = Curve(std::move(keys));
}

// Serves booleans, floating-point numbers and texts too, which convert to a `Node` on the way in.
Node Encode(const Node& scalar) {
    return scalar;
}

// Writes a map with named axes, not a list. A rotation therefore comes back through its components
// and never through Euler angles.
template <AxisValue V>
Node Encode(V vector) {
    const auto axes = std::bit_cast<Axes<V>>(vector);
    Node node;
    for (std::size_t i = 0; i < axes.size(); ++i)
        node.Set(k_axisNames.substr(i, 1), axes[i]);
    return node;
}

Node Encode(Color color) {
    return color.ToHex();
}

Node Encode(Rect rect) {
    return WriteValue(std::bit_cast<Axes<Rect>>(rect));
}

// The result is a list even for a curve that was read from one number. The third number is written
// only where a key has a slope, so that its absence survives the round trip.
Node Encode(const Curve& curve) {
    Node node = Node::MakeArray();
    for (const Curve::Key& key : curve.Keys()) {
        Node& numbers = node.Push(Node::MakeArray({key.time, key.value}));
        if (key.slope)
            numbers.Push(*key.slope);
    }
    return node;
}

} // namespace

template <typename T>
void PlainCodec<T>::Read(T& value, const Node& node, const ReadContext&) {
    Decode(value, node);
}

template <typename T>
Node PlainCodec<T>::Write(const T& value) {
    return Encode(value);
}

// The member functions are defined only in this file, so a type without a line here compiles
// elsewhere but fails to link.
template struct PlainCodec<bool>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<std::string>;
template struct PlainCodec<Node>;
template struct PlainCodec<Vector2>;
template struct PlainCodec<Vector3>;
template struct PlainCodec<Vector4>;
template struct PlainCodec<Quaternion>;
template struct PlainCodec<Color>;
template struct PlainCodec<Rect>;
template struct PlainCodec<Curve>;

void FailOnEnumName(const Node& node, std::span<const std::string_view> names) {
    // Each choice brings its own leading space, which is why the message has none after "of":
    // "'Green' is not one of Red Blue".
    std::string choices;
    for (const std::string_view name : names)
        choices.append(" ").append(Trim(name));
    node.Fail(fmt::format("'{}' is not one of{}", node.AsText(), choices));
}

// Map keys are stored as text, so one that parses as an integer becomes a number, for the codecs
// of numbers and enums. With `isText` it keeps its exact spelling. The key's node is newly made,
// so it takes its source from the member's value.
Node KeyToNode(const Node::Member& member, bool isText) {
    const std::optional<std::int64_t> number = isText ? std::nullopt : ParseInteger(member.key);
    Node key = number ? Node(*number) : Node(member.key);
    key.CopySource(member.value);
    return key;
}

// The text codec accepts whole numbers, so an enum key written as 3 becomes "3", which `KeyToNode`
// turns back into 3.
std::string NodeToKey(const Node& key) {
    return ReadValue<std::string>(key);
}

} // namespace platform
