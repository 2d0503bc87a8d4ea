#include "social/bad_word_filter.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <ranges>

#include "engine/assets/resources.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

constexpr std::string_view kListFolder = "Data/BadWords";
/// Capitals in a row, with no small letter among them, that count as shouting. "TEAM USA" is still seven.
constexpr int kShoutingCapitals = 8;
/// Punctuation marks in a row that count as a run: so many of one mark, or so many of any. An ellipsis of three dots
/// is allowed, and so are smileys such as ":-)", which are three marks of which one is a bracket.
constexpr std::size_t kSameMarksRun = 3;
constexpr std::size_t kMarksRun = 4;

/// The endings of web addresses that players are likely to write, leaving out those that are common words of names,
/// such as "de" and "to". Spelled out, as "dot com", only the first three count.
constexpr std::string_view kDomainEndings[] = {
    "com", "net", "org", "info", "biz", "io", "co", "me", "app", "xyz", "online", "site", "top",  "shop", "club", "gg",
    "tv",  "ru",  "cn",  "uk",   "fr",  "jp", "kr", "br", "eu",  "ly",  "cc",     "vip",  "link", "live", "ws"};
constexpr std::ptrdiff_t kSpelledDomainEndings = 3;

/// Findings, each with the byte of the text at which it begins, so that they can be put in the order of the text.
using Found = std::vector<std::pair<std::size_t, BadWordFinding>>;

/// A code point of the text with the bytes that it came from.
struct Glyph {
  char32_t code;
  std::size_t begin, end;
};

std::vector<Glyph> GlyphsOf(std::string_view text) {
  std::vector<Glyph> glyphs;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &code);
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 1;
    glyphs.push_back({code >= 0 ? static_cast<char32_t>(code) : U'\uFFFD', at, at + size});
    at += size;
  }
  return glyphs;
}

utf8proc_category_t CategoryOf(char32_t code) { return utf8proc_category(static_cast<utf8proc_int32_t>(code)); }

/// Brackets come in pairs and don't shout, so they are left out: "(^_^)" is a run of three.
bool IsPunctuation(char32_t code) {
  switch (CategoryOf(code)) {
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK: return true;
    default: return false;
  }
}

/// What a unit of the folded text is to the word check.
enum class Kind {
  Letter,
  Space,
  /// Put between the letters of a word to hide it: "f.u.c.k".
  Separator,
  /// Anything else, which ends a word and never stands inside one; digits and symbols may stand for letters.
  Other,
};

/// A letter of the text as the word check sees it: small, without accents, in its plain width. One code point may
/// give more than one, as "ß" gives "ss".
struct Unit {
  char32_t code;
  Kind kind;
  std::size_t glyph;
};

Kind KindOf(char32_t code) {
  static constexpr std::u32string_view kSeparators = U".-_*~,'`/\\:;\"^=\u00b7\u2022";
  if (kSeparators.find(code) != std::u32string_view::npos) return Kind::Separator;
  switch (CategoryOf(code)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: return Kind::Letter;
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return Kind::Space;
    case UTF8PROC_CATEGORY_CC: return code == U'\t' || code == U'\n' || code == U'\r' ? Kind::Space : Kind::Other;
    // Invisible ones, such as the zero-width space and the soft hyphen.
    case UTF8PROC_CATEGORY_CF: return Kind::Separator;
    default: return Kind::Other;
  }
}

std::vector<Unit> UnitsOf(const std::vector<Glyph>& glyphs) {
  std::vector<Unit> units;
  for (std::size_t index = 0; index < glyphs.size(); ++index) {
    std::array<utf8proc_int32_t, 8> folded{};
    int last = 0;
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(glyphs[index].code), folded.data(), folded.size(),
        static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK),
        &last);
    if (count < 0 || count > std::ssize(folded)) {
      units.push_back({glyphs[index].code, KindOf(glyphs[index].code), index});
      continue;
    }
    for (const utf8proc_int32_t code : std::span(folded).first(static_cast<std::size_t>(count))) {
      units.push_back({static_cast<char32_t>(code), KindOf(static_cast<char32_t>(code)), index});
    }
  }
  return units;
}

/// The letters that a digit or a symbol is written for.
std::u32string_view LettersFor(char32_t code) {
  switch (code) {
    case U'0': return U"o";
    case U'1': return U"il";
    case U'3': return U"e";
    case U'4': return U"a";
    case U'5': return U"s";
    case U'7': return U"t";
    case U'8': return U"b";
    case U'9': return U"g";
    case U'@': return U"a";
    case U'$': return U"s";
    case U'!': return U"i";
    case U'|': return U"il";
    case U'+': return U"t";
    case U'\u20ac': return U"e";
    default: return {};
  }
}

/// The small Latin letter that a Cyrillic one looks like, to spell a word in what seem to be Latin letters.
char32_t LatinTwin(char32_t code) {
  static constexpr std::u32string_view kCyrillic = U"асеһіјкорѕху";
  static constexpr std::u32string_view kLatin = U"acehijkopsxy";
  const std::size_t place = kCyrillic.find(code);
  return place == std::u32string_view::npos ? code : kLatin[place];
}

bool StandsFor(const Unit& unit, char32_t letter) {
  if (unit.kind == Kind::Letter) return unit.code == letter || LatinTwin(unit.code) == letter;
  return unit.kind == Kind::Other && LettersFor(unit.code).find(letter) != std::u32string_view::npos;
}

bool IsGap(const Unit& unit) { return unit.kind == Kind::Space || unit.kind == Kind::Separator; }
bool IsLetter(const std::vector<Unit>& units, std::size_t at) {
  return at < units.size() && units[at].kind == Kind::Letter;
}

/// The units that a match of a listed word takes, one list for each letter of it.
using Taken = std::vector<std::span<const std::size_t>>;

/// Where letters are spaced out, each must stand alone: "f u c k" is a disguise, while "Sh it" is two words.
bool SpacedFairly(const std::vector<Unit>& units, const Taken& taken) {
  bool spaced = false;
  std::optional<std::size_t> previous;
  for (const std::span<const std::size_t> letter : taken) {
    for (const std::size_t unit : letter) {
      if (previous) {
        spaced = spaced || std::ranges::any_of(std::span(units).subspan(*previous + 1, unit - *previous - 1),
                                               [](const Unit& gap) { return gap.kind == Kind::Space; });
      }
      previous = unit;
    }
  }
  if (!spaced) return true;
  for (std::size_t index = 1; index < taken.size(); ++index) {
    if (taken[index].front() == taken[index - 1].back() + 1) return false;
  }
  return true;
}

/// The bytes of the text from one unit to another, both included.
std::string TextOf(std::string_view text, const std::vector<Glyph>& glyphs, const std::vector<Unit>& units,
                   std::size_t first, std::size_t last) {
  const std::size_t begin = glyphs[units[first].glyph].begin;
  return std::string(text.substr(begin, glyphs[units[last].glyph].end - begin));
}

/// Adds where `listed` stands in the text, each time as a whole word unless it lets other letters stand beside it.
void FindListedWord(std::string_view text, const std::vector<Glyph>& glyphs, const std::vector<Unit>& units,
                    const ListedWord& listed, const std::string& source, Found& found) {
  // Its spans point into the `spots` of the calls of `match` that are still running, and are read only in there.
  Taken taken;
  std::size_t end = 0;
  // Whether the word must end at `at`: it may have a plural ending, unless anything may follow anyway.
  const auto endsAt = [&](std::size_t at) {
    if (!listed.anyEnd && !IsLetter(units, at + 1) && IsLetter(units, at) && units[at].code == U's') ++at;
    if (!listed.anyEnd && IsLetter(units, at)) return false;
    if (!SpacedFairly(units, taken)) return false;
    end = at;
    return true;
  };
  // Whether the word's letters from `run` on stand from `at`. A letter takes as many units as it can, and fewer when
  // the rest does not stand otherwise.
  const std::function<bool(std::size_t, std::size_t)> match = [&](std::size_t run, std::size_t at) {
    if (run == listed.runs.size()) return endsAt(at);
    const auto [letter, least] = listed.runs[run];
    std::vector<std::size_t> spots;
    for (std::size_t next = at;; ++next) {
      if (run > 0 || !spots.empty()) {
        while (next < units.size() && IsGap(units[next])) ++next;
      }
      if (next >= units.size() || !StandsFor(units[next], letter)) break;
      spots.push_back(next);
    }
    for (std::size_t count = spots.size(); count >= static_cast<std::size_t>(least); --count) {
      taken.push_back(std::span(spots).first(count));
      if (match(run + 1, spots[count - 1] + 1)) return true;
      taken.pop_back();
    }
    return false;
  };
  for (std::size_t start = 0; start < units.size(); ++start) {
    if (!listed.anyStart && IsLetter(units, start - 1)) continue;
    taken.clear();
    if (!match(0, start)) continue;
    std::size_t first = start;
    std::size_t last = end - 1;
    while (listed.anyStart && IsLetter(units, first - 1)) --first;
    while (listed.anyEnd && IsLetter(units, last + 1)) ++last;
    found.push_back(
        {glyphs[units[first].glyph].begin,
         {BadWordCheck::Words, TextOf(text, glyphs, units, first, last), listed.word + " (" + source + ")"}});
    start = last;
  }
}

Found FindCapitals(std::string_view text, const std::vector<Glyph>& glyphs) {
  Found found;
  std::optional<std::size_t> first;
  std::size_t last = 0;
  int capitals = 0;
  const auto close = [&] {
    if (first && capitals >= kShoutingCapitals) {
      const std::size_t begin = glyphs[*first].begin;
      found.push_back({begin, {BadWordCheck::Capitals, std::string(text.substr(begin, glyphs[last].end - begin)), ""}});
    }
    first.reset();
    capitals = 0;
  };
  for (std::size_t index = 0; index < glyphs.size(); ++index) {
    const auto code = static_cast<utf8proc_int32_t>(glyphs[index].code);
    if (utf8proc_islower(code)) close();
    if (!utf8proc_isupper(code)) continue;
    if (!first) first = index;
    last = index;
    ++capitals;
  }
  close();
  return found;
}

Found FindPunctuation(std::string_view text, const std::vector<Glyph>& glyphs) {
  Found found;
  for (std::size_t index = 0; index < glyphs.size();) {
    std::size_t end = index;
    while (end < glyphs.size() && IsPunctuation(glyphs[end].code)) ++end;
    if (end == index) {
      ++index;
      continue;
    }
    const std::size_t begin = glyphs[index].begin;
    const std::string run(text.substr(begin, glyphs[end - 1].end - begin));
    const std::size_t marks = end - index;
    const bool same = std::ranges::all_of(std::span(glyphs).subspan(index, marks),
                                          [&](const Glyph& glyph) { return glyph.code == glyphs[index].code; });
    if ((marks >= kMarksRun || (same && marks >= kSameMarksRun)) && run != "...") {
      found.push_back({begin, {BadWordCheck::Punctuation, run, ""}});
    }
    index = end;
  }
  return found;
}

/// Web addresses: a name, a dot or the word "dot", and a known ending, such as "candy.com", "candy . com" or
/// "candy(dot)com"; also anything that begins as an address does, "www." or "http:" and "https:".
Found FindDomains(std::string_view text, const std::vector<Glyph>& glyphs, const std::vector<Unit>& units) {
  Found found;
  const auto isNamePart = [&](std::size_t at) {
    return at < units.size() && (units[at].kind == Kind::Letter || (units[at].code >= U'0' && units[at].code <= U'9'));
  };
  const auto wordAt = [&](std::size_t at) {
    std::u32string word;
    while (isNamePart(at + word.size())) word += units[at + word.size()].code;
    return word;
  };
  const auto skip = [&](std::size_t at, Kind kind) {
    while (at < units.size() && units[at].kind == kind) ++at;
    return at;
  };
  const auto add = [&](std::size_t first, std::size_t last) {
    found.push_back(
        {glyphs[units[first].glyph].begin, {BadWordCheck::Domains, TextOf(text, glyphs, units, first, last), ""}});
  };
  for (std::size_t start = 0; start < units.size(); ++start) {
    if (!isNamePart(start) || (start > 0 && isNamePart(start - 1))) continue;
    const std::u32string name = wordAt(start);
    std::size_t at = start + name.size();
    if ((name == U"http" || name == U"https") && at < units.size() && units[at].code == U':') {
      add(start, at);
      continue;
    }
    // The dot, which may be written out and put in brackets. Spaces around it are a disguise, but a dot with a space
    // after it alone ends a sentence.
    const std::size_t dot = skip(at, Kind::Space);
    const bool spacedBefore = dot > at;
    at = dot;
    bool spelled = false;
    if (at < units.size() && (units[at].code == U'.' || units[at].code == U'\u3002')) {
      ++at;
    } else {
      const bool bracketed = at < units.size() && (units[at].code == U'(' || units[at].code == U'[');
      const std::size_t word = bracketed ? at + 1 : at;
      if (wordAt(word) != U"dot") continue;
      at = word + 3;
      if (bracketed && (at >= units.size() || (units[at].code != U')' && units[at].code != U']'))) continue;
      if (bracketed) ++at;
      spelled = true;
    }
    if (name == U"www") {
      add(start, at - 1);
      continue;
    }
    if (spacedBefore || spelled) at = skip(at, Kind::Space);
    const std::u32string ending = wordAt(at);
    const auto* const known = std::ranges::find_if(kDomainEndings, [&](std::string_view listed) {
      return std::ranges::equal(listed, ending, [](char a, char32_t b) { return static_cast<char32_t>(a) == b; });
    });
    const std::ptrdiff_t place = known - std::ranges::begin(kDomainEndings);
    if (ending.empty() || known == std::ranges::end(kDomainEndings) || (spelled && place >= kSpelledDomainEndings)) {
      continue;
    }
    // The names before it that dots join to it belong to the address too.
    std::size_t first = start;
    while (first >= 2 && units[first - 1].code == U'.' && isNamePart(first - 2)) {
      for (first -= 2; first > 0 && isNamePart(first - 1);) --first;
    }
    add(first, at + ending.size() - 1);
    start = at + ending.size() - 1;
  }
  return found;
}

}  // namespace

std::string BadWordFinding::ToString() const {
  const auto kind = [this] {
    switch (check) {
      case BadWordCheck::Words: return "word";
      case BadWordCheck::Domains: return "address";
      case BadWordCheck::Capitals: return "capitals";
      case BadWordCheck::Punctuation: return "punctuation";
    }
    return "";
  };
  std::string line = std::string(kind()) + " \"" + text + "\"";
  return listed.empty() ? line : line + " is " + listed;
}

void BadWordFilter::Init() { ReadLists(); }

void BadWordFilter::ReadLists() {
  sources_.clear();
  for (const std::string& path : Resources::List(kListFolder, ".txt")) {
    Source source{std::string(LastSegment(path)), {}};
    const std::string text = Resources::ReadText(path).value_or("");
    int number = 0;
    for (const std::string_view raw : Split(text, '\n')) {
      ++number;
      std::string_view line = Trim(raw);
      if (line.empty() || line.starts_with('#')) continue;
      ListedWord word;
      word.anyStart = line.starts_with('*');
      word.anyEnd = line.size() > 1 && line.ends_with('*');
      if (word.anyStart) line.remove_prefix(1);
      if (word.anyEnd) line.remove_suffix(1);
      if (line.empty() || !std::ranges::all_of(line, [](char letter) { return letter >= 'a' && letter <= 'z'; })) {
        Logger::Error("{}.txt:{}: a listed word is small letters from a to z, with a * at either end: {}", path, number,
                      Trim(raw));
        continue;
      }
      word.word = line;
      for (const char letter : line) {
        if (!word.runs.empty() && word.runs.back().first == static_cast<char32_t>(letter)) {
          ++word.runs.back().second;
        } else {
          word.runs.emplace_back(letter, 1);
        }
      }
      source.words.push_back(std::move(word));
    }
    sources_.push_back(std::move(source));
  }
}

void BadWordFilter::LoadSources(std::vector<std::string>& sources) {
  ReadLists();
  for (std::string& name : GetSourceNames()) {
    if (std::ranges::find(sources, name) == sources.end()) sources.push_back(std::move(name));
  }
}

std::vector<std::string> BadWordFilter::GetSourceNames() const {
  std::vector<std::string> names;
  for (const Source& source : sources_) names.push_back(source.name);
  return names;
}

std::vector<BadWordFinding> BadWordFilter::FindAll(std::string_view text, int mask,
                                                   std::span<const std::string> sources) const {
  const std::vector<Glyph> glyphs = GlyphsOf(text);
  const std::vector<Unit> units = UnitsOf(glyphs);
  std::vector<BadWordFinding> findings;
  const auto take = [&](Found found) {
    std::ranges::stable_sort(found, {}, &Found::value_type::first);
    for (auto& [begin, finding] : found) findings.push_back(std::move(finding));
  };

  if (mask & static_cast<int>(BadWordCheck::Words)) {
    Found found;
    for (const std::string& name : sources) {
      const auto source = std::ranges::find(sources_, name, &Source::name);
      if (source == sources_.end()) {
        Logger::Error("The bad-word filter has no list named {}", name);
        continue;
      }
      for (const ListedWord& word : source->words) FindListedWord(text, glyphs, units, word, source->name, found);
    }
    take(std::move(found));
  }
  if (mask & static_cast<int>(BadWordCheck::Domains)) take(FindDomains(text, glyphs, units));
  if (mask & static_cast<int>(BadWordCheck::Capitals)) take(FindCapitals(text, glyphs));
  if (mask & static_cast<int>(BadWordCheck::Punctuation)) take(FindPunctuation(text, glyphs));
  return findings;
}

}  // namespace mirvo
