#pragma once
// layer: runtime
// The text of a recorded drawing read as a replay reads it: a test fails on
// any line that is not a known command with its arguments.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace canopex::testing_support {

struct ReadCommand {
  std::string name;
  std::vector<double> numbers;
  std::string words;
};

// The count of numbers each command takes; -1: any (dash). Words follow the
// numbers of title, join, cap and text.
inline const std::map<std::string, int> arity{
    {"title", 0},  {"page", 2},    {"endpage", 0}, {"save", 0},   {"restore", 0},
    {"translate", 2}, {"scale", 1}, {"turn", 0},   {"rotate", 1}, {"clip", 4},   {"colour", 3},
    {"width", 1},  {"dash", -1},   {"join", 0},    {"cap", 0},    {"move", 2},
    {"line", 2},   {"close", 0},   {"rect", 4},    {"circle", 3}, {"stroke", 0},
    {"fill", 0},   {"text", 3}};

inline std::string unescaped(const std::string& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == '\\' && i + 1 < words.size()) {
      out += words[++i] == 'n' ? '\n' : words[i];
    } else {
      out += words[i];
    }
  }
  return out;
}

// Fails the test on a line that a replay could not read.
inline std::vector<ReadCommand> readDrawing(const std::string& text) {
  std::vector<ReadCommand> commands;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != "canopex-drawing 1") {
    ADD_FAILURE() << "no header: " << line;
    return commands;
  }
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    ReadCommand command;
    in >> command.name;
    const auto known = arity.find(command.name);
    if (known == arity.end()) {
      ADD_FAILURE() << "unknown command: " << line;
      continue;
    }
    const bool hasWords = command.name == "title" || command.name == "join" ||
                          command.name == "cap" || command.name == "text";
    for (int i = 0; known->second < 0 ? !in.eof() : i < known->second; ++i) {
      double number = 0;
      if (!(in >> number)) {
        ADD_FAILURE() << "a number missing: " << line;
        break;
      }
      command.numbers.push_back(number);
    }
    if (hasWords) {
      in.get();  // the one space
      std::getline(in, command.words);
      command.words = unescaped(command.words);
    } else if (in >> std::ws; !in.eof()) {
      ADD_FAILURE() << "left over: " << line;
    }
    commands.push_back(command);
  }
  return commands;
}

}  // namespace canopex::testing_support
