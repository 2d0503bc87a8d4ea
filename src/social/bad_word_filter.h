// The filter that the names and descriptions which players show each other go through. It has four checks: words
// from the word lists in "Data/BadWords", also when they are disguised; web addresses; shouting in capitals; and runs
// of punctuation. Each word list is a source, named after its file, and a caller says which of them to use.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"

namespace mirvo {

/// The checks, as bits of the mask that a caller asks for. The lowest bit belongs to none of them.
enum class BadWordCheck { Words = 2, Domains = 4, Capitals = 8, Punctuation = 16 };
/// The four checks together, as the team panels ask for them.
constexpr int kAllBadWordChecks = 30;

struct BadWordFinding {
  BadWordCheck check = BadWordCheck::Words;
  /// The part of the text that was found, as the player wrote it.
  std::string text;
  /// For a listed word, the word and the list it comes from, as "word (source)"; otherwise empty.
  std::string listed;

  /// One line for the log, such as `word "Sh.1t" is shit (insults)`.
  std::string ToString() const;
};

/// A word of a list, as the filter looks for it.
struct ListedWord {
  std::string word;
  /// Each letter once, with how many times it stands in a row: "ass" is a once and s twice.
  std::vector<std::pair<char32_t, int>> runs;
  /// Whether other letters may stand before it, or after it, in the same word.
  bool anyStart = false;
  bool anyEnd = false;
};

class BadWordFilter : public Singleton<BadWordFilter> {
 public:
  /// Reads the word lists afresh and adds the name of each to `sources` unless it holds it already, so that a panel
  /// that loads the filter each time it opens keeps one name a list.
  void LoadSources(std::vector<std::string>& sources);

  /// The names of the word lists, sorted.
  std::vector<std::string> GetSourceNames() const;

  /// Every finding of the checks in `mask`, in the order of the checks and then of the text. Words are looked for
  /// only in the lists that `sources` names; a name of no list is an error.
  std::vector<BadWordFinding> FindAll(std::string_view text, int mask, std::span<const std::string> sources) const;

 protected:
  void Init() override;

 private:
  struct Source {
    std::string name;
    std::vector<ListedWord> words;
  };

  void ReadLists();

  std::vector<Source> sources_;
};

}  // namespace mirvo
