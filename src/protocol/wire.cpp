/*
 * Writes and reads the basic values that the templates in the header build on. Integers carry
 * nearly everything: a float travels as its 32 bits, and a text as a 16-bit length with its bytes.
 * Each read ends in `Take`, which checks the bounds and moves `m_rest` forward.
 */
#include "protocol/wire.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace protocol {

void Writer::Write(float value) {
    Write(std::bit_cast<uint32_t>(value));
}

void Writer::Write(std::string_view text) {
    // The length goes first, so a text that is too long throws before any of it is appended;
    // fields written earlier stay in the buffer.
    WriteLength(text.size());
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void Writer::Write(ByteView bytes) {
    WriteLength(bytes.size());
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void Writer::Write(const platform::Vector3& vector) {
    for (const float part : {vector.x, vector.y, vector.z})
        Write(part);
}

void Writer::Write(const platform::Quaternion& rotation) {
    for (const float part : {rotation.x, rotation.y, rotation.z, rotation.w})
        Write(part);
}

void Writer::WriteLength(size_t length) {
    if (length > std::numeric_limits<uint16_t>::max())
        throw std::length_error("A text or list is too long for the room protocol");
    Write(static_cast<uint16_t>(length));
}

void Reader::Fail() {
    m_failed = true;
    // With nothing left, later numbers read as 0 and later texts as empty, so a caller may read on
    // without checking each step.
    m_rest = {};
}

void Reader::Read(float& value) {
    value = std::bit_cast<float>(Next<uint32_t>());
}

void Reader::Read(std::string_view& text) {
    const auto bytes = Next<ByteView>();
    text = {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void Reader::Read(std::string& text) {
    text = Next<std::string_view>();
}

void Reader::Read(ByteView& bytes) {
    bytes = Take(Next<uint16_t>());
}

void Reader::Read(platform::Vector3& vector) {
    vector = {ReadFinite(), ReadFinite(), ReadFinite()};
}

void Reader::Read(platform::Quaternion& rotation) {
    for (float* part : {&rotation.x, &rotation.y, &rotation.z, &rotation.w})
        *part = ReadFinite();
}

ByteView Reader::Take(size_t count) {
    if (count > m_rest.size()) {
        Fail();
        return {};
    }
    const ByteView taken = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return taken;
}

uint8_t Reader::ReadAtMost(uint8_t highest) {
    const auto value = Next<uint8_t>();
    if (value <= highest)
        return value;
    Fail();
    // Zero is within range for any `highest`, so a variant still has an alternative to pick after
    // the failure.
    return 0;
}

float Reader::ReadFinite() {
    const auto value = Next<float>();
    if (std::isfinite(value))
        return value;
    Fail();
    return 0;
}

} // namespace protocol
