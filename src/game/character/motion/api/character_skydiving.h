#pragma once

namespace game {

class ICharacterSkydiving {
public:
    /// False for one who is dead or skydives already.
    virtual bool TryStartSkydiving() = 0;

protected:
    ~ICharacterSkydiving() = default;
};

} // namespace game
