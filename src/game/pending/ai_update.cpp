#include "game/ai/api/ai_update.h"

// There are no bot brains to update yet.
namespace game {

void AIUpdate::StartProcess() {}

void AIUpdate::StopProcess() {}

void AIUpdate::RegisterBot(BotAI&) {}

void AIUpdate::UnRegisterBot(BotAI&) {}

} // namespace game
