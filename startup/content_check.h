#pragma once
// The content the game cannot start without: the panel templates, the pop-up item, the hero
// templates and the text tables. Checked once before the main menu shows, so a missing or
// damaged file is named to the player instead of leaving an empty window.

#include <string>

namespace lumatoy {

/// "" when the packaged content holds a usable version file; else what is wrong (a missing or
/// empty content folder, or its version file).
std::string CheckPackagedContent();

/// "" when every required file loads; else what is wrong, naming the first bad file.
std::string CheckRequiredContent();

}  // namespace lumatoy
