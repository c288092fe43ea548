#pragma once

namespace game {

/// A component of a networked object that is told just before the object is destroyed or goes back to its pool.
class IOnPreDisableGameObject {
public:
    virtual void OnPreDisable(bool isUnloadActive) = 0;

protected:
    ~IOnPreDisableGameObject() = default;
};

} // namespace game
