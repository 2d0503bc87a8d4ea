/*
 * Describes the computer to the engine from the host name, the environment and SDL's locales, and
 * hands it a function that opens links. A missing variable or locale gives an empty string or
 * English rather than an error.
 */
#include "host/system.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <random>

#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "host/sdl.h"

namespace mirvo {
namespace {

struct Language {
  std::string_view code;
  std::string_view country;  ///< Empty for any.
  std::string_view name;
};

/// The first match counts.
constexpr Language kLanguages[] = {
    {"zh", "TW", "ChineseTraditional"},
    {"zh", "HK", "ChineseTraditional"},
    {"zh", "MO", "ChineseTraditional"},
    {"zh", "", "ChineseSimplified"},
    {"de", "", "German"},
    {"es", "", "Spanish"},
    {"fr", "", "French"},
    {"it", "", "Italian"},
    {"ja", "", "Japanese"},
    {"ko", "", "Korean"},
    {"pt", "", "Portuguese"},
    {"ru", "", "Russian"},
};

constexpr std::array<std::string_view, 3> kLinkSchemes{"http://", "https://", "mailto:"};

std::string UserLanguage() {
  const SdlPtr<SDL_Locale> locales(SDL_GetPreferredLocales());
  // SDL lists the preferred locale first and ends the list with an entry without a language, so
  // the second test catches an empty list.
  if (!locales || !locales->language) return LanguageName("", "");
  return LanguageName(locales->language, locales->country ? locales->country : "");
}

/// Empty for a user without a home.
std::string UserDataFolder() {
  // A relative path counts as unset, since it would make the folder depend on where the game was
  // started.
  if (const std::string data = Environment("XDG_DATA_HOME"); data.starts_with('/')) return data + "/zelvane-mirvo";
  const std::string home = Environment("HOME");
  return home.empty() ? "" : home + "/.local/share/zelvane-mirvo";
}

void OpenLink(const std::string& url) {
  if (!IsWebOrMailLink(url)) {
    Logger::Error("Not a web or mail link: {}", url);
  } else if (SDL_OpenURL(url.c_str()) != 0) {  // Gives it to xdg-open as one argument; no shell reads it.
    Logger::Error("Can't open {}: {}", url, SDL_GetError());
  }
}

}  // namespace

Device ThisComputer() {
  Device device;
  // The array is zeroed and one longer than the length passed, so even a name cut short is
  // terminated.
  if (std::array<char, HOST_NAME_MAX + 1> name{}; gethostname(name.data(), HOST_NAME_MAX) == 0)
    device.name = name.data();
  device.language = UserLanguage();
  device.dataFolder = UserDataFolder();
  device.screen = {0, 0};
  std::random_device entropy;
  device.seed = std::uniform_int_distribution<std::uint64_t>()(entropy);
  device.openLink = OpenLink;
  return device;
}

std::string Environment(const char* variable) {
  const char* const value = std::getenv(variable);
  return value ? value : "";
}

std::string LanguageName(std::string_view language, std::string_view country) {
  for (const Language& known : kLanguages) {
    // A row without a country takes whatever is left, so it must follow the language's other rows:
    // "zh" with "HK" stops at the second row, with "SG" at the fourth.
    if (known.code == language && (known.country.empty() || known.country == country)) return std::string(known.name);
  }
  return "English";
}

bool IsWebOrMailLink(std::string_view url) {
  return std::ranges::any_of(kLinkSchemes, [url](std::string_view scheme) {
    // A link shorter than the scheme gives a shorter piece, which can't match.
    return EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
  });
}

}  // namespace mirvo
