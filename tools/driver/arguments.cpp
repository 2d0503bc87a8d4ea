/*
 * Reads a command's arguments by shortening one view of its text from the front. Each typed reader
 * takes a word, parses it and throws with that word in the message, so the order of calls must
 * match the order of the words. Nothing is copied, so the text must outlive both this object and
 * the words it hands out.
 */
#include "driver/arguments.h"

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

/// Far beyond any sensible argument, and well within what the clock and the frame counts can hold.
constexpr double kLargestNumber = 1e10;

[[noreturn]] void ThrowMalformed(std::string_view word, std::string_view expected) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", word, expected));
}

}  // namespace

Arguments::Arguments(std::string_view text) : rest_(Trim(text)) {}

std::string_view Arguments::Word() {
  const std::string_view text = Text();
  const std::string_view word = text.substr(0, text.find_first_of(" \t"));
  // Text() has emptied `rest_`, so what follows the word is put back: "3 4 x" yields "3" and
  // leaves "4 x".
  rest_ = Trim(text.substr(word.size()));
  return word;
}

int Arguments::Int() {
  const std::string_view word = Word();
  const std::optional<int> number = ParseNumber<int>(word);
  if (!number) ThrowMalformed(word, "a whole number");
  return *number;
}

double Arguments::Number() {
  const std::string_view word = Word();
  const std::optional<double> number = ParseNumber<double>(word);
  // Written as a negated `<=` so that NaN, which fails every comparison, is refused too.
  if (!number || !(std::abs(*number) <= kLargestNumber)) ThrowMalformed(word, "a number");
  return *number;
}

double Arguments::Seconds() {
  const double seconds = Number();
  if (seconds < 0) throw std::invalid_argument("Time can't run backwards");
  return seconds;
}

Vec2 Arguments::Point() {
  const double x = Number();
  return {x, Number()};
}

std::string_view Arguments::Text() {
  if (AtEnd()) throw std::invalid_argument("An argument is missing");
  return Rest();
}

std::string_view Arguments::Rest() { return std::exchange(rest_, {}); }

}  // namespace mirvo
