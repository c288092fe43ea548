#pragma once

namespace game {

class BotAI;

/// Gives the bots their turns to sense, for as long as a level is loaded.
class AIUpdate {
public:
    void StartProcess();
    void StopProcess();
    void RegisterBot(BotAI& bot);
    void UnRegisterBot(BotAI& bot);
};

} // namespace game
