/*
 * Holds the level's two tutorial indicators, both required, and makes itself reachable through the
 * shared gameplay state when it is created under a running mode.
 */
#include "game/match/api/tutorial_compas.h"

#include "game/match/shortcuts.h"

namespace game {

void TutorialCompas::Describe(Fields& fields) {
    fields.Required("lootBoxIndicator", m_lootBoxIndicator);
    fields.Required("enemiesIndicator", m_enemiesIndicator);
}

void TutorialCompas::OnCreate() {
    if (RunningMode())
        Gameplay().tutorialCompas = this;
}

} // namespace game
