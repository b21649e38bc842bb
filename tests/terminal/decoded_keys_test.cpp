// The key queue of a terminal's key sources, with the time given by the test:
// the Esc time-out counted from the last read, the wait it allows, the break
// key found among the keys and taken alone, and type-ahead dropped.
#include "terminal/decoded_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys/pc_keys.h"

namespace canopex::terminal {
namespace {

using Clock = DecodedKeys::Clock;

// Times are counted from the clock's epoch, so no test sleeps or depends on the speed of the
// machine.
Clock::time_point at(int ms) { return Clock::time_point{} + std::chrono::milliseconds(ms); }

std::vector<console::KeyEvent> takeAll(DecodedKeys& keys) {
  std::vector<console::KeyEvent> taken;
  while (keys.hasKey()) taken.push_back(keys.takeKey());
  return taken;
}

constexpr console::KeyEvent esc{console::ascii::esc, console::scan::esc};

TEST(DecodedKeys, SettlesHeldBytesOnceTheInputHasBeenQuietForTheTimeOut) {
  struct Read {
    int atMs;
    std::string bytes;
  };
  struct Case {
    const char* name;
    std::vector<Read> reads;  // a key source looks before each read, at its time
    int lookAtMs;             // and once more after them
    std::vector<console::KeyEvent> keys;
    // -1 when no bytes are held, otherwise the time left until the time-out plus 1 ms.
    int waitLimitMs;  // then
  };
  // The time-out is 100 ms. An Esc read at 0 is still held at 99, with a wait of 100 - 99 + 1 = 2,
  // and is a key at 100. The split sequence takes 120 ms in all but still decodes, because each
  // read starts the count again and no gap is longer than 60 ms.
  const Case cases[] = {
      {"esc alone after the time-out", {{0, "\x1b"}}, 100, {esc}, -1},
      {"esc alone before it is held", {{0, "\x1b"}}, 99, {}, 2},
      {"esc just read", {{0, "\x1b"}}, 0, {}, 101},
      {"esc sequence split across reads",
       {{0, "\x1b"}, {60, "[1;5"}, {120, "D"}},
       120,
       {{0, console::scan::ctrlLeft}},
       -1},
      {"sequence cut by the pause", {{0, "\x1b[1;5"}, {100, "D"}}, 100, {{'D', 32}}, -1},
      {"esc then a key within the time-out is alt", {{0, "\x1b"}, {99, "x"}}, 99, {{0, 45}}, -1},
      {"esc then a key after the time-out", {{0, "\x1b"}, {100, "x"}}, 100, {esc, {'x', 45}}, -1},
      {"alt+[ told by the pause", {{0, "\x1b["}}, 150, {{0, console::scan::altLeftBracket}}, -1},
      {"keys in order across reads",
       {{0, "ab"}, {5, "\r"}},
       5,
       {{'a', 30}, {'b', 48}, {13, console::scan::enter}},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedKeys keys(true);
    for (const Read& read : c.reads) {
      // Settling has to come before the feed, or the new bytes would join those held: an Esc read
      // at 0 and an x at 100 would become Alt+X instead of two keys.
      keys.settleIfQuiet(at(read.atMs));
      keys.feed(read.bytes, at(read.atMs));
    }
    keys.settleIfQuiet(at(c.lookAtMs));
    // Asked while the decoded keys are still queued, so -1 tells only that no bytes are held, not
    // that the queue is empty.
    EXPECT_EQ(keys.waitLimitMs(at(c.lookAtMs)), c.waitLimitMs);
    EXPECT_EQ(takeAll(keys), c.keys);
  }
}

TEST(DecodedKeys, AWaitEndsPastTheTimeOutAndAtOnceWhenItIsDue) {
  DecodedKeys keys(true);
  keys.feed("\x1b", at(1000));
  // 1000 + 100 - 1050 = 50 ms are left, plus 1.
  EXPECT_EQ(keys.waitLimitMs(at(1050)), 51);
  EXPECT_EQ(keys.waitLimitMs(at(1100)), 0);
  EXPECT_EQ(keys.waitLimitMs(at(1400)), 0);
  // Asking for the limit settles nothing: even 300 ms past the time-out the Esc stays held until
  // settleIfQuiet() or settle() is called.
  EXPECT_FALSE(keys.hasKey());
}

TEST(DecodedKeys, TheEndOfTheInputSettlesHeldBytesAtOnce) {
  DecodedKeys keys(true);
  keys.feed("a\x1b", at(0));
  keys.settle();
  EXPECT_EQ(takeAll(keys), (std::vector<console::KeyEvent>{{'a', 30}, esc}));
  keys.settle();  // nothing held: nothing comes
  EXPECT_FALSE(keys.hasKey());
}

TEST(DecodedKeys, TakesTheFirstBreakKeyAloneAndLeavesTheOthers) {
  struct Case {
    const char* name;
    std::string typed;
    bool ctrlBreakAfter;  // Ctrl+Break added behind the typed keys
    bool found;
    std::vector<console::KeyEvent> left;
  };
  // Only one break key is taken per call, so the second of two Ctrl+C stays queued. An Esc held
  // before Ctrl+C comes out as a key of its own and is left behind.
  const Case cases[] = {
      {"ctrl+c behind typed text", "12\x03", false, true, {{'1', 2}, {'2', 3}}},
      {"keys on both sides stay",
       "1\x03"
       "2",
       false,
       true,
       {{'1', 2}, {'2', 3}}},
      {"the first of two", "\x03\x03", false, true, {{console::ctrlC, 46}}},
      {"ctrl+break behind typed text", "12", true, true, {{'1', 2}, {'2', 3}}},
      {"no break key", "12\r", false, false, {{'1', 2}, {'2', 3}, {13, console::scan::enter}}},
      {"esc before ctrl+c is no alt", "\x1b\x03", false, true, {esc}},
      {"ctrl+c as a modified-key report", "\x1b[99;5u", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedKeys keys(true);
    keys.feed(c.typed, at(0));
    if (c.ctrlBreakAfter) keys.add(console::ctrlBreak);
    EXPECT_EQ(keys.takeBreakKey(), c.found);
    EXPECT_EQ(takeAll(keys), c.left);
  }
}

TEST(DecodedKeys, DiscardingDropsTheKeysAndTheBytesHeld) {
  DecodedKeys keys(true);
  // Leaves a and b queued and ESC [ held, so that discard() has both kinds to drop, with
  // Ctrl+Break added behind them.
  keys.feed("ab\x1b[", at(0));
  keys.add(console::ctrlBreak);
  keys.discard();
  EXPECT_FALSE(keys.hasKey());
  EXPECT_EQ(keys.waitLimitMs(at(0)), -1);
  // Had ESC [ survived, this A would complete the sequence of the up arrow.
  keys.feed("A", at(10));  // no longer the end of a sequence
  EXPECT_EQ(takeAll(keys), (std::vector<console::KeyEvent>{{'A', 30}}));
}

}  // namespace
}  // namespace canopex::terminal
