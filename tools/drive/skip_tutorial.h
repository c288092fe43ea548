#pragma once

namespace tools {

/// Makes the profile that of a regular player, whom no tutorial or pop-up greets and who searches online and meets
/// normal bots; a due day of the login calendar is claimed unless asked otherwise. False while the game has not loaded
/// its profile yet.
bool TrySkipTutorial(bool claimDailyReward = true);

} // namespace tools
