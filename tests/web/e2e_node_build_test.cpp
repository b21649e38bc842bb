// The node build against the native program with "NO87=": generated dialogues
// (values in many spellings, refusals, edited lines, input cut short, printers
// that take the report, append to a file or fail, templates), each run through
// both programs, which must give the same standard output, standard error,
// printer bytes, template bytes and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace canopex::web {
namespace {

using namespace testing_support;

// The printer a dialogue prints on.
enum class Printer { Pipe, File, Full, Missing, Null };

struct Dialogue {
  std::string input;
  Printer printer = Printer::Pipe;
  std::string templateExtension;  // "" (none), ".svg" or ".dxf"
};

std::string pick(std::mt19937& random, const std::vector<std::string>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

bool chance(std::mt19937& random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

// A number as a user might type it, or something that is no number.
std::string spelled(std::mt19937& random, int value) {
  const std::string digits = std::to_string(value);
  switch (std::uniform_int_distribution<int>(0, 11)(random)) {
    case 0: return digits + ".";
    case 1: return digits + ".0";
    case 2: return " " + digits;
    case 3: return digits + " ";
    case 4: return std::to_string(value / 10) + "." + std::to_string(value % 10);
    case 5: return digits + "E0";
    case 6: return digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                                           std::to_string(digits.size() - 1)
                                     : digits;
    case 7: return "+" + digits;
    default: return digits;
  }
}

// A refused answer, or one at the edge of what is taken.
std::string oddAnswer(std::mt19937& random) {
  return pick(random, {"abc", "", "-3", "0", "1E39", "150%", "1,5", "1.5.", "&H10", "1D2",
                       "99999999", "1e-30", ".", "-", "12 cm", "  ", "\t7", "3e38", "0.0001"});
}

// Edits inside a line: the key bytes a redirected run reads as editing.
std::string edited(std::mt19937& random, const std::string& text) {
  if (!chance(random, 0.25)) return text;
  const std::string edit =
      pick(random, {"\b", "x\b", "\x1b", "\x7f", "\t", "\x05", "\x14", "zz\b\b"});
  const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
  return text.substr(0, at) + edit + text.substr(at);
}

Dialogue generate(std::mt19937& random) {
  Dialogue dialogue;
  const std::string end = chance(random, 0.8) ? "\r" : "\n";
  const auto answer = [&](const std::string& text) { return edited(random, text) + end; };

  std::string input = pick(random, {"k", " ", "\r", "x"});  // the key after the intro
  for (int refused = std::uniform_int_distribution<int>(0, 2)(random); refused > 0; --refused) {
    if (chance(random, 0.4)) input += answer(oddAnswer(random));
  }
  input += answer(spelled(random, std::uniform_int_distribution<int>(1, 5000)(random)));
  const int diameter = std::uniform_int_distribution<int>(10, 400)(random);
  if (chance(random, 0.2)) input += answer(oddAnswer(random));
  input += answer(spelled(random, diameter));
  if (chance(random, 0.2)) input += answer(pick(random, {"0", "-1", "100", "6.5", "x"}));
  input += answer(spelled(random, std::uniform_int_distribution<int>(1, 24)(random)));
  // Spacings that keep the report to some hundred lines.
  const int tenths = std::uniform_int_distribution<int>(std::max(5, diameter / 20), 200)(random);
  if (chance(random, 0.2)) input += answer(pick(random, {"0", "-2", "y"}));
  input += answer(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
  input += pick(random, {"\r", "k", ""});  // the key at the end, or none
  if (chance(random, 0.15)) {
    input.resize(std::uniform_int_distribution<std::size_t>(0, input.size())(random));
  }
  dialogue.input = input;

  const std::array<Printer, 5> printers = {Printer::Pipe, Printer::File, Printer::Full,
                                           Printer::Missing, Printer::Null};
  dialogue.printer = printers[std::uniform_int_distribution<std::size_t>(0, 4)(random)];
  dialogue.templateExtension = pick(random, {"", "", ".svg", ".dxf"});
  return dialogue;
}

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What one program did with the dialogue, in a directory of its own.
struct Result {
  ProgramOutcome outcome;
  std::string printerFile;
  std::string templateFile;
};

Result run(const Dialogue& dialogue, std::vector<std::string> command) {
  const ScratchDirectory directory("canopex-node-build");
  ProgramRequest request;
  request.command = std::move(command);
  request.input = dialogue.input;
  request.environment = {"NO87="};
  const std::string printerFile = directory.file("printer.txt");
  switch (dialogue.printer) {
    case Printer::Pipe: request.printerPipe = true; break;
    case Printer::File:
      std::ofstream(printerFile, std::ios::binary) << "an earlier job\r\n";
      request.arguments = {"--printer", printerFile};
      break;
    case Printer::Full: request.arguments = {"--printer", "/dev/full"}; break;
    case Printer::Missing: request.arguments = {"--printer", directory.file("none/lp0")}; break;
    case Printer::Null: request.arguments = {"--printer", "/dev/null"}; break;
  }
  const std::string templateFile = directory.file("gore" + dialogue.templateExtension);
  if (!dialogue.templateExtension.empty()) {
    request.arguments.insert(request.arguments.end(), {"--template", templateFile});
  }
  Result result;
  result.outcome = runBuiltProgram(request);
  result.printerFile = contents(printerFile);
  result.templateFile = contents(templateFile);
  // The directory's name differs between the two runs.
  for (std::string* text : {&result.outcome.standardOutput, &result.outcome.standardError}) {
    for (std::size_t at; (at = text->find(directory.path())) != std::string::npos;) {
      text->replace(at, directory.path().size(), "DIR");
    }
  }
  return result;
}

std::string shown(const std::string& bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      static const char hex[] = "0123456789abcdef";
      text += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
    }
  }
  return text;
}

// The answers as the run would take them, roughly: each line with its
// deletions and clearings applied, taken when it reads as a number. Enough to
// tell a report of a hundred lines from one of millions.
std::vector<double> takenNumbers(const std::string& input) {
  std::vector<double> numbers;
  std::string line;
  const auto take = [&] {
    std::string text;
    for (const char c : line) {
      if (c != ' ') text += (c == 'd' || c == 'D') ? 'E' : c;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0') numbers.push_back(value);
    line.clear();
  };
  // After the intro's key.
  for (const char c : input.substr(std::min<std::size_t>(1, input.size()))) {
    if (c == '\r' || c == '\n') {
      take();
    } else if (c == '\b' || c == '\x7f') {
      if (!line.empty()) line.pop_back();
    } else if (c == '\x1b') {
      line.clear();
    } else if (static_cast<unsigned char>(c) >= 32) {
      line += c;
    }
  }
  return numbers;
}

// What a dialogue is estimated to cost, in milliseconds of both runs: a run's
// start, a template, and the report's points (about 1500 a millisecond), as
// many as the half circumference holds spacings. A Single's 24 bits stop the
// points' count near 2^24, and a diameter from about 1e20 stops the run at the
// report's weights, before any point.
double estimatedCost(const Dialogue& dialogue) {
  double cost = 100;
  if (!dialogue.templateExtension.empty()) cost += 100;
  const std::vector<double> taken = takenNumbers(dialogue.input);
  if (taken.size() >= 4 && taken[3] > 0 && std::abs(taken[1]) < 1e19) {
    cost += std::min(1.6 * std::abs(taken[1]) / taken[3], 16777216.0) / 1500;
  }
  return cost;
}

constexpr int shards = 8;
constexpr int seeds = 8;
constexpr int dialoguesPerSeed = 30;  // 240 in all

// The dialogues of every seed, dealt to the shards by their estimated cost,
// the dearest first, each to the shard that has least so far: a report of
// millions of points gets a shard of its own, the rest share the others.
std::vector<std::vector<Dialogue>> shardedDialogues() {
  std::vector<Dialogue> all;
  for (int seed = 0; seed < seeds; ++seed) {
    std::mt19937 random(20261224u + static_cast<unsigned>(seed));
    for (int i = 0; i < dialoguesPerSeed; ++i) all.push_back(generate(random));
  }
  std::vector<std::pair<double, std::size_t>> costs;
  for (std::size_t i = 0; i < all.size(); ++i) costs.emplace_back(estimatedCost(all[i]), i);
  std::stable_sort(costs.begin(), costs.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::vector<Dialogue>> dealt(shards);
  std::vector<double> load(shards, 0);
  for (const auto& [cost, index] : costs) {
    const auto least = std::min_element(load.begin(), load.end()) - load.begin();
    load[least] += cost;
    dealt[least].push_back(all[index]);
  }
  return dealt;
}

class NodeBuildDialogues : public ::testing::TestWithParam<int> {};

TEST_P(NodeBuildDialogues, GiveTheNativeProgramsBytes) {
  const std::vector<Dialogue> dialogues = shardedDialogues()[GetParam()];
  ASSERT_FALSE(dialogues.empty());
  for (const Dialogue& dialogue : dialogues) {
    // Both programs at once: a long report takes the longer of the two.
    auto nativeRun = std::async(std::launch::async,
                                [&] { return run(dialogue, {CANOPEX_NATIVE_PROGRAM}); });
    const Result node = run(dialogue, {"node", "--no-experimental-fetch", CANOPEX_NODE_PROGRAM});
    const Result native = nativeRun.get();
    const std::string what = "input \"" + shown(dialogue.input) + "\", printer " +
                             std::to_string(static_cast<int>(dialogue.printer)) + ", template " +
                             dialogue.templateExtension;
    ASSERT_FALSE(native.outcome.timedOut || node.outcome.timedOut) << what;
    ASSERT_NE(native.outcome.exitCode, -1) << what;
    EXPECT_EQ(node.outcome.exitCode, native.outcome.exitCode) << what;
    EXPECT_EQ(node.outcome.standardOutput, native.outcome.standardOutput) << what;
    EXPECT_EQ(node.outcome.standardError, native.outcome.standardError) << what;
    EXPECT_EQ(node.outcome.printer, native.outcome.printer) << what;
    EXPECT_EQ(node.printerFile, native.printerFile) << what;
    EXPECT_EQ(node.templateFile, native.templateFile) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, NodeBuildDialogues, ::testing::Range(0, shards));

}  // namespace
}  // namespace canopex::web
