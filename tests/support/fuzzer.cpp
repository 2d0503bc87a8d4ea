/*
 * Runs a target on seed inputs and then on mutants, and collects what goes wrong. `Fuzz` picks a
 * seed, `Mutate` applies one to four changes to a copy, and an accepted mutant goes back among the
 * seeds that later runs draw on and splice from. Two generators, both fixed by the seed, choose
 * the inputs and the changes, so repeating a run also takes the same seeds in the same order;
 * `SeedFiles` keeps that order stable by sorting.
 */
#include "support/fuzzer.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

/// What the readers here split on or look for: JSON, the cell texts of levels, the tab-joined host messages, and the
/// "id_amount|..." lists.
constexpr std::string_view kTokens[] = {"{",          "}",          "[",           "]",
                                        "\"",         ":",          ",",           "null",
                                        "true",       "\"\"",       "{}",          "[]",
                                        "0",          "-1",         "1e999",       "-0",
                                        "2147483647", "2147483648", "-2147483649", "9223372036854775808",
                                        "0.5",        "NaN",        "#",           "|",
                                        "_",          "\t",         "\\u0000",     "\\ud800",
                                        "\xff",       "\xc3\xa9",   "\"m_type\":", "\"m_content\":",
                                        "@",          "\n"};

/// Numbers that readers of counts and sizes get wrong.
constexpr std::string_view kNumbers[] = {"0",          "-1",    "1000000000",   "2147483647", "-2147483648",
                                         "4294967296", "1e308", "-99999999999", "65536"};

// A scale that is negative or no number counts as 0, which leaves just the unchanged seeds to run.
int RunsFromEnvironment(int runs) {
  const char* text = std::getenv("MIRVO_FUZZ_SCALE");
  return text ? runs * static_cast<int>(std::max(0L, std::strtol(text, nullptr, 10))) : runs;
}

std::uint64_t SeedFromEnvironment() {
  const char* text = std::getenv("MIRVO_FUZZ_SEED");
  return text ? std::strtoull(text, nullptr, 10) : 1;
}

std::string Printable(std::string_view input) {
  std::string text;
  for (const char c : input.substr(0, 300)) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte >= 0x20 && byte < 0x7f ? std::string(1, c) : fmt::format("\\x{:02x}", byte);
  }
  return input.size() > 300 ? text + "..." : text;
}

}  // namespace

bool Mutator::MutateJson(std::string& input) {
  using Json = nlohmann::ordered_json;
  Json document = Json::parse(input, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return false;
  // A walk down from the top that may stop at any level, so that the few members near the top, which say the most,
  // are changed as often as the many cells of a grid.
  const auto pick = [&]() -> Json& {
    Json* value = &document;
    // The walk stops at each filled level with a chance of 1 in 4, so the whole document is itself
    // picked about a quarter of the time; an empty or plain value ends the walk.
    while (value->is_structured() && !value->empty() && Below(4) != 0) {
      value = &*std::next(value->begin(), static_cast<std::ptrdiff_t>(Below(value->size())));
    }
    return *value;
  };
  // A copy, because the second pick may be the same value, lie inside it or contain it, and the
  // assignment would then read what it overwrites.
  const Json other = pick();
  Json& value = pick();
  switch (Below(7)) {
    case 0: value = Json::parse(kNumbers[Below(std::size(kNumbers))]); break;
    case 1:
      if (value.is_number_integer()) {
        // Wrapping at the ends of the range, which is what an unsigned sum does.
        value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value.get<std::int64_t>()) + Below(5) - 2);
      } else {
        value = static_cast<int>(Below(100));
      }
      break;
    case 2: value = value.dump(); break;
    case 3: {
      const Json kinds[] = {nullptr, true, Json::object(), Json::array(), "", "#", "A#@#1"};
      value = kinds[Below(std::size(kinds))];
      break;
    }
    case 4:
      if (value.is_object() && !value.empty()) {
        const std::string key = std::next(value.begin(), static_cast<std::ptrdiff_t>(Below(value.size()))).key();
        value.erase(key);
      } else if (value.is_array() && !value.empty()) {
        value.erase(Below(value.size()));
      }
      break;
    case 5:
      if (value.is_array() && !value.empty()) value.push_back(Json(value[Below(value.size())]));
      break;
    default: value = other; break;
  }
  // Written out anew, so the text loses its original spacing even where no value changed, as when
  // a plain value was to lose a member.
  input = document.dump();
  return true;
}

void Mutator::MutateOnce(std::string& input, const std::vector<std::string>& others) {
  // Half the changes keep a JSON text JSON, to reach what its readers do with the values.
  if (Below(2) == 0 && MutateJson(input)) return;
  // May equal the size: inserting then appends, and erasing or copying from there takes nothing.
  const std::size_t at = Below(input.size() + 1);
  switch (Below(10)) {
    case 0:
      if (!input.empty()) input[Below(input.size())] ^= static_cast<char>(1 << Below(8));
      break;
    case 1:
      if (!input.empty()) input[Below(input.size())] = static_cast<char>(Below(256));
      break;
    case 2: input.erase(at, 1 + Below(16)); break;
    case 3: input.erase(at, Below(input.size() - at + 1)); break;
    case 4: {
      const std::size_t length = Below(std::min<std::size_t>(input.size() - at, 64) + 1);
      input.insert(at, input.substr(at, length));
      break;
    }
    case 5:
    case 6: input.insert(at, kTokens[Below(std::size(kTokens))]); break;
    case 7: {
      // A number in the text becomes another.
      const std::size_t digit = input.find_first_of("0123456789", at);
      if (digit == std::string::npos) break;
      // A decimal point counts as part of the number but a sign does not: "-2.5" can become
      // "-65536".
      const std::size_t end = input.find_first_not_of("0123456789.", digit);
      input.replace(digit, end == std::string::npos ? std::string::npos : end - digit,
                    kNumbers[Below(std::size(kNumbers))]);
      break;
    }
    case 8: {
      if (others.empty()) break;
      const std::string& other = others[Below(others.size())];
      const std::size_t from = Below(other.size() + 1);
      input.insert(at, other.substr(from, Below(std::min<std::size_t>(other.size() - from, 256) + 1)));
      break;
    }
    default: {
      // A stretch swapped with the one after it.
      const std::size_t length = Below(std::min<std::size_t>((input.size() - at) / 2, 32) + 1);
      std::rotate(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() + static_cast<std::ptrdiff_t>(at + length),
                  input.begin() + static_cast<std::ptrdiff_t>(at + 2 * length));
      break;
    }
  }
}

std::string Mutator::Mutate(std::string input, const std::vector<std::string>& others) {
  for (std::size_t count = 1 + Below(4); count > 0; --count) MutateOnce(input, others);
  return input;
}

std::vector<std::string> Fuzz(std::string_view name, std::vector<std::string> seeds,
                              const std::function<bool(const std::string&)>& target, FuzzOptions options) {
  constexpr auto kHang = std::chrono::seconds(5);
  constexpr std::size_t kMostSeeds = 4000;
  const std::uint64_t seed = SeedFromEnvironment();
  const int runs = RunsFromEnvironment(options.runs);
  const char* out = std::getenv("MIRVO_FUZZ_OUT");
  // The name is mixed in so that targets run with the same seed get different changes. The value
  // of `std::hash` is up to the standard library, so repeating a run counts on using the same one.
  Mutator mutator(seed ^ std::hash<std::string_view>{}(name));
  std::mt19937_64 pick(seed);
  std::vector<std::string> faults;

  const std::size_t given = seeds.size();
  // Mutation needs something to start from. `given` was taken before, so this empty input gets no
  // unchanged run of its own.
  if (seeds.empty()) seeds.emplace_back();
  // The first `given` runs take the seeds as they are: 3 seeds and 2000 runs make 2003 inputs.
  for (int run = 0; run < runs + static_cast<int>(given); ++run) {
    const bool asShipped = run < static_cast<int>(given);
    std::string input =
        asShipped ? seeds[static_cast<std::size_t>(run)] : mutator.Mutate(seeds[pick() % seeds.size()], seeds);
    // The limit applies to unchanged seeds as well, and it keeps accepted mutants from growing
    // longer with each round.
    if (input.size() > options.maxBytes) input.resize(options.maxBytes);

    std::string fault;
    const auto start = std::chrono::steady_clock::now();
    try {
      // The target comes first in the condition, since it must also run for unchanged seeds and
      // once the list of seeds is full.
      if (target(input) && !asShipped && seeds.size() < kMostSeeds) seeds.push_back(input);
    } catch (const FuzzFault& error) {
      // This handler has to come before the general one, which would catch a `FuzzFault` too and
      // report it as an escaped exception.
      fault = error.what();
    } catch (const std::exception& error) {
      fault = fmt::format("let out an exception: {}", error.what());
    }
    // Time is looked at only once the target returns, so an endless loop is not ended here; a
    // fault already found keeps its own text.
    if (fault.empty() && std::chrono::steady_clock::now() - start > kHang) fault = "took over 5 seconds";
    if (fault.empty()) continue;

    const fs::path file = fs::path(out ? out : ".") / fmt::format("fuzz-{}-{}.bin", name, run);
    Files::Replace(file.string(), input);
    faults.push_back(fmt::format("{} (seed {}, input {}, kept as {}): {}\n  input: {}", name, seed, run, file.string(),
                                 fault, Printable(input)));
    if (faults.size() >= 5) break;
  }
  return faults;
}

std::vector<std::string> SeedFiles(const std::string& folder, std::string_view suffix, std::size_t step) {
  std::vector<fs::path> paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().string().ends_with(suffix)) paths.push_back(entry.path());
  }
  // Directory order is unspecified, and both the choice by `step` and the picks in `Fuzz` go by
  // index.
  std::ranges::sort(paths);
  std::vector<std::string> seeds;
  // A step of 0 counts as 1; a step of 3 over 7 files takes those at 0, 3 and 6.
  for (std::size_t index = 0; index < paths.size(); index += std::max<std::size_t>(step, 1)) {
    seeds.push_back(Files::Read(paths[index].string()).value_or(""));
  }
  return seeds;
}

}  // namespace mirvo
