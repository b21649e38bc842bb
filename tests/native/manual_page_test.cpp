// The manual page and --help describe the same options: each option that one
// lists has its entry in the other, and neither mentions an option that has no
// entry. The page is the one the build configured, with the project's version.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run/command_line.h"

namespace canopex::native {
namespace {

using Options = std::set<std::string>;

std::string readManualPage() {
  std::ifstream file(CANOPEX_MANUAL_PAGE);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The options named in a text: "-x" or "--name" at the start of a word.
Options optionsIn(const std::string& text, bool longOnly = false) {
  static const std::regex option(R"((?:^|[\s,\[(])(--?[a-z][a-z-]*))");
  Options found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    if (!longOnly || name.starts_with("--")) found.insert(name);
  }
  return found;
}

// A line of the page as it reads: "\-" is a minus, font changes are dropped.
std::string plainText(const std::string& line) {
  static const std::regex fontChange(R"(\\f[BIRP])");
  std::string plain = std::regex_replace(line, fontChange, "");
  plain = std::regex_replace(plain, std::regex(R"(\\-)"), "-");
  plain = std::regex_replace(plain, std::regex(R"(\\\(aq)"), "'");
  return plain;
}

// The help's option lines are the indented ones that start with "-"; the name
// and its argument come before the gap that starts the description.
Options helpEntries() {
  Options entries;
  for (const std::string& line : linesOf(run::helpText())) {
    if (!line.starts_with("  -")) continue;
    const auto gap = line.find("  ", 2);
    for (const std::string& name : optionsIn(line.substr(0, gap))) entries.insert(name);
  }
  return entries;
}

// The page's options are the tags of the OPTIONS section: the line after .TP.
Options manualEntries(const std::string& page) {
  Options entries;
  bool inOptions = false;
  bool tagNext = false;
  for (const std::string& line : linesOf(page)) {
    if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (tagNext) {
      for (const std::string& name : optionsIn(plainText(line))) entries.insert(name);
    }
    tagNext = line == ".TP";
  }
  return entries;
}

TEST(ManualPage, HasAnEntryForEachOptionOfTheHelpAndNoOther) {
  const std::string page = readManualPage();
  ASSERT_FALSE(page.empty()) << "cannot read " << CANOPEX_MANUAL_PAGE;
  const Options help = helpEntries();
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(manualEntries(page), help);
}

TEST(ManualPage, AndHelpMentionNoOptionWithoutAnEntry) {
  const Options entries = helpEntries();
  // Long options only: the page's examples also show the options of other
  // commands ("lp -d", "sh -c").
  for (const std::string& name : optionsIn(plainText(readManualPage()), true)) {
    EXPECT_TRUE(entries.contains(name)) << "the manual page mentions " << name;
  }
  for (const std::string& name : optionsIn(run::helpText())) {
    EXPECT_TRUE(entries.contains(name)) << "the help mentions " << name;
  }
}

TEST(ManualPage, CarriesTheProgramsVersion) {
  const std::vector<std::string> lines = linesOf(readManualPage());
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with(".TH CANOPEX 1 ")) << lines.front();
  EXPECT_NE(lines.front().find(std::string("\"canopex ") + CANOPEX_VERSION + "\""),
            std::string::npos)
      << lines.front();
}

}  // namespace
}  // namespace canopex::native
