#pragma once

namespace platform {

/// A component that shows or uses the bones around it. An animator that samples `WhenRead` poses its skeleton only
/// while a reader at or under its object asks for that.
class PoseReader {
public:
    virtual bool NeedsPose() const = 0;

protected:
    ~PoseReader() = default;
};

} // namespace platform
