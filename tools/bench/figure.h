#pragma once

#include "platform/animation/animator.h"

namespace tools {

/// Makes the clips and the controller that figures use.
void DefineFigureAssets();
/// Gives a character four animators, and a skeleton with thirteen kinematic triggers that `sampling` applies to.
void AddFigure(platform::GameObject& character, platform::Sampling sampling);

} // namespace tools
