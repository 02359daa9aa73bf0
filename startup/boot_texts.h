#pragma once
// The few texts of the boot screens, in the three languages of the game. They show before the
// text tables are read (and when content is broken), so they live in code.

#include <string>

namespace engine {
class Engine;
}

namespace lumatoy {

struct BootTexts {
  std::string title;
  std::string unpacking;    ///< followed by " done / due"
  std::string downloading;  ///< followed by " done / due"
  std::string checking;
  std::string updateTitle;
  std::string updateBody;
  std::string updateButton;
  std::string skipFilm;
};

/// The texts in the stored language, else the device's.
BootTexts BootTextsFor(engine::Engine& engine);

}  // namespace lumatoy
