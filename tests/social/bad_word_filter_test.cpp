// The bad-word filter catches disguised words and lets through the ordinary names that only look like them.
#include "social/bad_word_filter.h"

#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Ne;

class BadWordFilterTest : public EngineTest {
 protected:
  // LoadSources fills the empty vector with the names of the lists it finds, which the searches
  // then pass back.
  BadWordFilterTest() { BadWordFilter::Instance->LoadSources(sources); }

  std::vector<std::string> Found(std::string_view text, int mask) const {
    std::vector<std::string> lines;
    for (const BadWordFinding& finding : BadWordFilter::Instance->FindAll(text, mask, sources)) {
      lines.push_back(finding.ToString());
    }
    return lines;
  }

  std::vector<std::string> sources;
};

// Gives one kind as a mask for FindAll. The tests also take a kind out of the full mask with ~,
// which needs each kind to have a bit of its own.
constexpr int Only(BadWordCheck check) { return static_cast<int>(check); }

// Runs all checks over each name, so a hit of any kind fails. Some names stop just short of one:
// "Sh it" is two pieces and not single letters set apart as in "a s s", "Wow!!" has two marks
// where three would count, and "Wait... what?" has three dots where four would.
TEST_F(BadWordFilterTest, LetsOrdinaryNamesPass) {
  const char* const names[] = {
      // Bad words inside longer words and names.
      "Scunthorpe United", "Essex Eagles", "Middlesex", "Cockburn", "Dickens Fans", "Classic Crew", "Bass Masters",
      "Assassins", "Massachusetts", "Grasshoppers", "Hancock", "Shiitake", "Shitara", "Arsenal Gunners", "Titanic",
      "Cumbria", "Therapist", "Niger Delta", "Nigeria Stars", "Niggle", "Spice Girls", "Spicy Chicks", "Slutsk",
      "Pakistan Stars", "Shih Tzu Lovers", "Pass It On", "Kim's Hit Squad", "Sh it", "Cocktail Club", "Wankel",
      "A.S. Smith", "Hassan", "Assam Tea", "Glass House", "Pissarro Painters", "Cunningham", "Honky Tonk Heroes",
      "Bitcoin Club", "Cumberbatch", "Faggin", "Dick Turpin", "Moby Dick", "Cock Robin", "Fagerström", "Analysts",
      // Punctuation, digits, capitals and dots as names have them.
      "O'Brien", "Jean-Luc", "Anne-Marie", "D'Arcy", "Rock'n'Roll", "Agent 007", "Route 66", "Top 10", "B4 Midnight",
      "Team USA", "FC Barcelona", "ABBA", "Mr. Jones", "St.Ives", "We won. Me too", "Wow!!", "Wait... what?",
      "Dot Com Kids", "~*~Star~*~", "Hugs :-) and (^_^)",
      // Other languages and scripts.
      "Müller", "Jürgen", "Ségolène", "Zoë", "Çağla", "Øystein", "Fußball Freunde", "José María", "Ñandú", "Łódź Team",
      "Şükrü", "Kunt", "Дмитрий", "Ёжики", "Саша", "Скорпион", "Σοφία", "東京チーム", "糖果王国", "서울 팀", "ฟ้าใส",
      "محمد", "Đặng Thị"};
  for (const char* name : names) EXPECT_THAT(Found(name, kAllBadWordChecks), IsEmpty()) << name;
}

// Pairs a text with the entry it must be traced back to, written as the word and its list in
// brackets. The disguises are repeated letters, separators, digits or signs for letters, accents,
// full-width forms, a look-alike Cyrillic letter and invisible characters. Endings are covered
// too, so "Wankers" is found as wanker.
TEST_F(BadWordFilterTest, FindsDisguisedWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"fuck", "fuck (insults)"},
      {"FUCK", "fuck (insults)"},
      {"Fuuuuck", "fuck (insults)"},
      {"f.u.c.k off", "fuck (insults)"},
      {"f u c k", "fuck (insults)"},
      {"f-u-c-k", "fuck (insults)"},
      {"f_u_c_k", "fuck (insults)"},
      {"Fück", "fuck (insults)"},
      {"ＦＵＣＫ", "fuck (insults)"},
      {"fu\u0441k", "fuck (insults)"},
      {"f\u200bu\u00adck", "fuck (insults)"},
      {"MoThErFuCkErS", "fuck (insults)"},
      {"Team Shit", "shit (insults)"},
      {"sh1t", "shit (insults)"},
      {"$hit", "shit (insults)"},
      {"5h1t", "shit (insults)"},
      {"shiiiit", "shit (insults)"},
      {"s.h.i.t", "shit (insults)"},
      {"shits", "shit (insults)"},
      {"a$$", "ass (insults)"},
      {"a s s", "ass (insults)"},
      {"A55hole", "asshole (insults)"},
      {"@sshole", "asshole (insults)"},
      {"b1tch", "bitch (insults)"},
      {"Biiitches", "bitch (insults)"},
      {"c u n t", "cunt (insults)"},
      {"Wankers", "wanker (insults)"},
      {"d1ckhead", "dickhead (insults)"},
      {"n1gger", "nigger (slurs)"},
      {"n!gg3r", "nigger (slurs)"},
      {"f4gg0t", "faggot (slurs)"},
      {"Team-Paki", "paki (slurs)"},
      {"\xC3 sh1t \xFF", "shit (insults)"},
  };
  // The last text has bytes around the word that are not valid UTF-8, and the search must get past
  // them.
  for (const auto& [text, listed] : cases) {
    SCOPED_TRACE(text);
    const std::vector<BadWordFinding> findings =
        BadWordFilter::Instance->FindAll(text, Only(BadWordCheck::Words), sources);
    // One finding has to match in both fields at once, while others may stand beside it.
    EXPECT_THAT(findings, Contains(AllOf(Field(&BadWordFinding::check, BadWordCheck::Words),
                                         Field(&BadWordFinding::listed, listed))));
  }
}

TEST_F(BadWordFilterTest, FindsTheOtherThreeKinds) {
  const std::tuple<const char*, BadWordCheck, const char*> cases[] = {
      {"Join candy.com now", BadWordCheck::Domains, "candy.com"},
      {"see mail.candy.io", BadWordCheck::Domains, "mail.candy.io"},
      {"www.sweets", BadWordCheck::Domains, "www."},
      {"http://x", BadWordCheck::Domains, "http:"},
      {"candy . net", BadWordCheck::Domains, "candy . net"},
      {"candy(dot)com", BadWordCheck::Domains, "candy(dot)com"},
      {"candy dot org", BadWordCheck::Domains, "candy dot org"},
      {"me@sweet.shop", BadWordCheck::Domains, "sweet.shop"},
      {"ｃａｎｄｙ．ｃｏｍ", BadWordCheck::Domains, "ｃａｎｄｙ．ｃｏｍ"},
      {"WE ARE THE BEST", BadWordCheck::Capitals, "WE ARE THE BEST"},
      {"Hi, JOIN US NOW!! ok", BadWordCheck::Capitals, "JOIN US NOW"},
      {"ΟΜΑΔΑ ΑΣΤΕΡΙΑ", BadWordCheck::Capitals, "ΟΜΑΔΑ ΑΣΤΕΡΙΑ"},
      {"Win!!!", BadWordCheck::Punctuation, "!!!"},
      {"What?!?!", BadWordCheck::Punctuation, "?!?!"},
      {"Rich $$$$", BadWordCheck::Punctuation, "$$$$"},
      {"*~*Star*~*~", BadWordCheck::Punctuation, "*~*~"},
      {"Hello....", BadWordCheck::Punctuation, "...."},
  };
  for (const auto& [text, check, found] : cases) {
    SCOPED_TRACE(text);
    const std::vector<BadWordFinding> findings = BadWordFilter::Instance->FindAll(text, kAllBadWordChecks, sources);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().check, check);
    EXPECT_EQ(findings.front().text, found);
    // Each kind is looked for only when the mask asks for it.
    EXPECT_THAT(BadWordFilter::Instance->FindAll(text, kAllBadWordChecks & ~Only(check), sources),
                Each(Field(&BadWordFinding::check, Ne(check))));
  }
}

// Findings are grouped by check, and inside a group they follow the text. Two checks may report
// the same letters: SHIT and PISS are each a word, and then both are part of one run of capitals.
TEST_F(BadWordFilterTest, AnswersEveryFindingInOrderOfCheckAndText) {
  EXPECT_THAT(Found("SHIT AND PISS!!! go to candy.com, b1tch ???", kAllBadWordChecks),
              ElementsAre(R"(word "SHIT" is shit (insults))", R"(word "PISS" is piss (insults))",
                          R"(word "b1tch" is bitch (insults))", R"(address "candy.com")", R"(capitals "SHIT AND PISS")",
                          R"(punctuation "!!!")", R"(punctuation "???")"));
  // This mask selects neither words, capitals nor punctuation, so a text that breaks all three
  // gives nothing.
  EXPECT_THAT(Found("SHIT AND PISS!!!", 1), IsEmpty());
}

TEST_F(BadWordFilterTest, LooksOnlyInTheNamedLists) {
  EXPECT_THAT(sources, ElementsAre("insults", "slurs"));
  const std::vector<std::string> insults = {"insults"};
  // Only the lists passed with the call count, though more are loaded: the insults do not have
  // this word, and without lists no word is found.
  EXPECT_THAT(BadWordFilter::Instance->FindAll("spaz", kAllBadWordChecks, insults), IsEmpty());
  EXPECT_THAT(BadWordFilter::Instance->FindAll("spaz", kAllBadWordChecks, {}), IsEmpty());

  // One letter short of a loaded list's name is no match. The search logs it and goes on without
  // that list.
  const std::vector<std::string> unknown = {"insult"};
  EXPECT_THAT(BadWordFilter::Instance->FindAll("shit", kAllBadWordChecks, unknown), IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no list named insult")));
}

TEST_F(BadWordFilterTest, LoadingAgainReadsNewListsAndKeepsOneNameEach) {
  WriteResource("Data/BadWords/mine.txt", "# Ours\n\ngrumpy\nSour Puss\n*candyhater*\ntr0ll\n");
  // The vector still holds the names of the first load, so a known list must not be added twice
  // and a new one goes to the end.
  BadWordFilter::Instance->LoadSources(sources);
  EXPECT_THAT(sources, ElementsAre("insults", "slurs", "mine"));
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Data/BadWords/mine.txt:4:"), HasSubstr("Data/BadWords/mine.txt:6:")));
  // The asterisks let an entry match inside a longer word. The finding then shows the text's whole
  // word beside the bare entry.
  EXPECT_THAT(Found("so GRUMPY, a bigcandyhaters club", Only(BadWordCheck::Words)),
              ElementsAre(R"(word "GRUMPY" is grumpy (mine))", R"(word "bigcandyhaters" is candyhater (mine))"));
}

}  // namespace
}  // namespace mirvo
