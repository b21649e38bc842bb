// The sequences for TERM from the terminfo database, and what happens without
// a description or without cursor addressing. The terminal types used come
// with Debian's ncurses-base.
#include "system/terminal/terminal_description.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace canopex::system {
namespace {

using Kind = TerminalDescription::Kind;

// GoogleTest builds a fresh fixture for each test, so each one opens its own descriptor and closes
// it again when it ends.
class TerminalDescriptionTest : public ::testing::Test {
 protected:
  ~TerminalDescriptionTest() override { ::close(fd_); }
  TerminalDescription describe(const char* term) { return describeTerminal(term, fd_); }
  // The null device is no terminal, so the terminal running the tests plays no part and anything
  // written here vanishes.
  int fd_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
};

// The string starts empty, so the result holds this one move and nothing sent before it.
std::string moveTo(const terminal::TerminalSequences& sequences, int row, int column) {
  std::string out;
  sequences.cursorTo(out, row, column);
  return out;
}

TEST_F(TerminalDescriptionTest, WithoutADescriptionTheAnsiSequencesAndAWarning) {
  struct Case {
    const char* term;
    const char* warning;
  };
  // A null and an empty TERM count alike as not set, while an unknown name is quoted in its
  // warning.
  const Case cases[] = {
      {nullptr, "TERM is not set; the screen was drawn for an ANSI terminal"},
      {"", "TERM is not set; the screen was drawn for an ANSI terminal"},
      {"no-such-terminal-type",
       "terminal type 'no-such-terminal-type' is not in the terminfo database; the screen was drawn for an ANSI "
       "terminal"},
  };
  for (const Case& c : cases) {
    const TerminalDescription description = describe(c.term);
    EXPECT_EQ(description.kind, Kind::Unknown);
    EXPECT_EQ(description.warning, c.warning);
    EXPECT_EQ(moveTo(description.sequences, 3, 7), "\x1b[3;7H");
    // The fallback includes cursor shapes, unlike some described terminals below.
    EXPECT_EQ(description.sequences.underlineCursor, "\x1b[4 q");
  }
}

TEST_F(TerminalDescriptionTest, ATerminalThatCannotPositionTheCursorIsRefused) {
  // This type has a database entry but no cursor movement, so the outcome is a refusal with a
  // problem text, not the ANSI fallback with a warning.
  const TerminalDescription description = describe("dumb");
  EXPECT_EQ(description.kind, Kind::NoCursorAddressing);
  EXPECT_EQ(description.problem,
            "the terminal (TERM=dumb) cannot position the cursor; run canopex in one that can, or with both "
            "standard input and output redirected");
}

TEST_F(TerminalDescriptionTest, TakesTheSequencesTheDescriptionHas) {
  struct Case {
    const char* term;
    const char* move;  // to row 3, column 7
    const char* clear;
    const char* hide;
    const char* underline;  // empty: no cursor shapes
  };
  // The vt52 takes each coordinate as one character, the one-based number plus 31: row 3 gives 34,
  // the double quote, and column 7 gives 38, the ampersand.
  const Case cases[] = {
      {"xterm-256color", "\x1b[3;7H", "\x1b[H\x1b[2J", "\x1b[?25l", "\x1b[4 q"},
      {"screen", "\x1b[3;7H", "\x1b[H\x1b[J", "\x1b[?25l", ""},
      {"vt52", "\x1bY\"&", "\x1bH\x1bJ", "", ""},
      // Their descriptions ask for padding, which is never sent as text.
      {"vt100", "\x1b[3;7H", "\x1b[H\x1b[J", "", ""},
      {"vt102", "\x1b[3;7H", "\x1b[H\x1b[J", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const TerminalDescription description = describe(c.term);
    // A wrong kind ends the whole test here, so the later rows are not tried.
    ASSERT_EQ(description.kind, Kind::Described);
    EXPECT_TRUE(description.warning.empty());
    EXPECT_EQ(moveTo(description.sequences, 3, 7), c.move);
    EXPECT_EQ(description.sequences.clear, c.clear);
    EXPECT_EQ(description.sequences.hideCursor, c.hide);
    EXPECT_EQ(description.sequences.underlineCursor, c.underline);
    // Block and underline shapes come together or not at all; an empty expected underline starts
    // with the terminating null, so the block must be empty too.
    EXPECT_EQ(description.sequences.blockCursor.empty(), *c.underline == '\0');
    // No sequence sent carries padding as text.
    const terminal::TerminalSequences& sent = description.sequences;
    std::string region;
    // A terminal may have no scroll region; the string then stays empty and passes the search
    // below.
    if (sent.scrollRegion) sent.scrollRegion(region, 1, 24);
    for (const std::string& sequence :
         {moveTo(sent, 3, 7), region, sent.clear, sent.eraseToLineEnd, sent.eraseBelow, sent.wrapOff,
          sent.wrapOn, sent.hideCursor, sent.showCursor, sent.underlineCursor, sent.blockCursor,
          sent.defaultCursor}) {
      // Terminfo marks a delay as in $<5>, so finding its opening characters means the mark was
      // left in the text.
      EXPECT_EQ(sequence.find("$<"), std::string::npos) << sequence;
    }
  }
}

}  // namespace
}  // namespace canopex::system
