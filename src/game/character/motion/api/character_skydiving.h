#pragma once

namespace game {

class ICharacterSkydiving {
public:
    virtual bool IsSkydiving() const = 0;
    /// False for one who is dead or skydives already.
    virtual bool TryStartSkydiving() = 0;

protected:
    ~ICharacterSkydiving() = default;
};

} // namespace game
