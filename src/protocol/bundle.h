#pragma once

#include "protocol/link.h"
#include "protocol/notices.h"

#include <cstring>

namespace protocol {

// A bundle is one transport packet that carries several unreliable notices to one client: a mark that no notice
// begins with (a notice begins with the index of its kind), then each notice after its 16-bit little-endian length.
// The server bundles what a client's hold gathered, so that the transport's work for each message (its command, its
// queueing and its allocation) is done once for the datagram.

constexpr uint8_t k_bundleMark = 0xff;
static_assert(std::variant_size_v<Notice> < k_bundleMark, "no notice begins with the bundle's mark");
/// The most that the server puts in one bundle: a datagram of the transport's (1,400 bytes) still has room for its
/// headers and a few acknowledgements beside it, so that a bundle is never cut in pieces.
constexpr size_t k_largestBundle = 1300;
constexpr size_t k_bundleLengthBytes = 2;

constexpr bool IsBundle(ByteView packet) {
    return !packet.empty() && packet[0] == k_bundleMark;
}

/// What a message adds to a bundle.
constexpr size_t BundledSize(size_t messageBytes) {
    return k_bundleLengthBytes + messageBytes;
}

/// Writes bundles into buffers of their exact size, which the caller has measured with `BundledSize`.
class BundleWriter {
public:
    explicit BundleWriter(uint8_t* bundle) : m_end(bundle) { *m_end++ = k_bundleMark; }

    void Add(ByteView message) {
        *m_end++ = static_cast<uint8_t>(message.size());
        *m_end++ = static_cast<uint8_t>(message.size() >> 8);
        std::memcpy(m_end, message.data(), message.size());
        m_end += message.size();
    }

private:
    uint8_t* m_end;
};

/// Hands out the notices of the last bundle that it was given, one at a time.
class BundleReader {
public:
    /// Keeps a bundle, whose notices `Next` then hands out; what is left of an earlier one is dropped.
    void Take(ByteView bundle) {
        m_bundle.assign(bundle.begin(), bundle.end());
        m_read = 1;
    }

    /// The next notice; false once there is none. A length that runs past the end drops the rest of the bundle.
    bool Next(Bytes& message) {
        if (m_read + k_bundleLengthBytes > m_bundle.size())
            return Drop();
        const size_t length = m_bundle[m_read] | static_cast<size_t>(m_bundle[m_read + 1]) << 8;
        const size_t start = m_read + k_bundleLengthBytes;
        if (length == 0 || length > m_bundle.size() - start)
            return Drop();
        message.assign(m_bundle.begin() + static_cast<std::ptrdiff_t>(start),
                       m_bundle.begin() + static_cast<std::ptrdiff_t>(start + length));
        m_read = start + length;
        return true;
    }

    bool IsEmpty() const { return m_read >= m_bundle.size(); }

private:
    bool Drop() {
        m_bundle.clear();
        m_read = 0;
        return false;
    }

    Bytes m_bundle;
    size_t m_read = 0;
};

} // namespace protocol
