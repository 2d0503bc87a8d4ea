// What the desktop tells the game about itself, and the one thing the game asks of it: to open a link.
#pragma once

#include <string>
#include <string_view>

#include "engine/application.h"

namespace mirvo {

/// This computer: its name, the user's language and data folder, a random seed and a way to open links. The screen is
/// left at zero, for the window to choose.
Device ThisComputer();

/// Empty when the variable is not set.
std::string Environment(const char* variable);

/// The English name of a locale's language, such as "ChineseSimplified" for "zh" in "CN". English when unknown.
std::string LanguageName(std::string_view language, std::string_view country);

/// Links may come from a server, and the desktop would as readily open a file or start a program.
bool IsWebOrMailLink(std::string_view url);

}  // namespace mirvo
