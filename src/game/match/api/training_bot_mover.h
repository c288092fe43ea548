#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterHandler;
class StaticBotStrafeArea;

/// Walks a training bot to and fro along its strafe area, with pauses, by writing its input. The bot's hub owns it.
class TrainingBotMover final : public Tracked {
public:
    /// The bot's input manager and stats must exist by now.
    explicit TrainingBotMover(ICharacterHandler& bot);

    void OnUpdateStrafeArea(StaticBotStrafeArea* area);

private:
    void OnPreInputUpdated();
    void OnDeath();
    void PausePhase();
    bool MoveProcessing();

    ICharacterHandler& m_characterHandler;
    Ref<StaticBotStrafeArea> m_currentStrafeArea;
    std::optional<Vector3> m_destination;
    /// Counts a pause down, and then the move up.
    float m_timer = 0;
    float m_moveDiration = 0;
    bool m_pausePhase = false;
};

} // namespace game
