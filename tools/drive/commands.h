#pragma once

#include "tools/drive/driver.h"

namespace tools {

/// run, allow, shot, measure, report
void AddRunCommands(Driver& driver);
/// key, mouse, look, touch, pad, type, focus, cursor
void AddInputCommands(Driver& driver);
/// wait, click, expect, at, dump, show
void AddUiCommands(Driver& driver);
/// match, finish, give, hurt, and the match's figures in the report
void AddMatchCommands(Driver& driver);
/// server
void AddServerCommands(Driver& driver);
/// progress
void AddProgressCommands(Driver& driver);
/// `reward`: opens the reward window on a chest, an amount, a card or a bought item.
void AddRewardCommands(Driver& driver);
/// `avoid` and `wander`, a seeded run of random presses over the menus; `appear`, which waits for an element; and
/// `team`, the teams of a match.
void AddMenuCommands(Driver& driver);

/// `layout check`: the faults of the layout on screen, which fail the script at its end.
void AddLayoutCommands(Driver& driver);

/// `barrage`: every remote call of the match's live objects, sent wrongly as a hostile player would.
void AddHostileCommands(Driver& driver);

/// "-" is the standard output.
void WriteOutput(std::string_view file, const platform::Node& json);
/// Runs until a component of that class is shown and takes input.
void WaitForScreen(Driver& driver, std::string_view className, double seconds);
/// Runs until the main menu takes clicks with no window over it, closing each offer that pops up over it by its own
/// close button, as a player would. `overAnyScreen` stops as soon as no offer is shown, whatever the screen.
void DismissPopUps(Driver& driver, double seconds, bool overAnyScreen = false);
/// A real press and release on an element, once it is visible and nothing covers it.
void ClickElement(Driver& driver, std::string_view name);

} // namespace tools
