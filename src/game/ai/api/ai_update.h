#pragma once

namespace game {

/// Gives the bots their turns to sense, for as long as a level is loaded.
class AIUpdate {
public:
    void StartProcess();
    void StopProcess();
};

} // namespace game
