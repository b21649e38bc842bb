// The writer's pause when the terminal is full, against a simulated reader:
// it settles where each write after it takes about the aim, without letting
// the terminal run empty for long, whatever the reader's pace and room.
#include "system/terminal/full_terminal_pause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace canopex::system {
namespace {

using Duration = FullTerminalPause::Duration;

// A reader that takes `bytesPerMs` in whole steps of `step` bytes, from a
// terminal that holds `room` bytes once emptied: the room a pause brings.
struct Reader {
  double bytesPerMs;
  std::size_t room;
  std::size_t step;
  std::size_t roomAfter(Duration pause) const {
    const auto read = static_cast<std::size_t>(bytesPerMs * static_cast<double>(pause.count()) / 1000.0);
    return std::min(room, read / step * step);
  }
  // The pause in which the reader would empty the terminal.
  double emptiedAfterUs() const { return static_cast<double>(room) / bytesPerMs * 1000.0; }
};

TEST(FullTerminalPause, SettlesNearTheAimWithoutEmptyingTheTerminal) {
  const struct {
    const char* name;
    Reader reader;
  } cases[] = {
      {"a pseudo-terminal's reader", {40'000, 11'776, 2048}},
      {"a reader three times as fast", {120'000, 11'776, 2048}},
      {"a slow reader", {2'000, 11'776, 512}},
      {"a smooth reader", {40'000, 11'776, 1}},
      {"room less than the aim", {40'000, 6'144, 1024}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FullTerminalPause pause;
    std::size_t total = 0, emptied = 0, cycles = 0;
    for (int cycle = 0; cycle < 400; ++cycle) {
      const std::size_t taken = c.reader.roomAfter(pause.pause());
      if (cycle >= 100) {  // settled
        total += taken;
        emptied += taken >= c.reader.room ? 1 : 0;
        ++cycles;
        // Never much longer than it takes the reader to empty the terminal.
        EXPECT_LE(static_cast<double>(pause.pause().count()), 2.5 * c.reader.emptiedAfterUs());
      }
      pause.filled(taken, true);
    }
    const double mean = static_cast<double>(total) / static_cast<double>(cycles);
    const double aim = static_cast<double>(std::min(FullTerminalPause::aim, c.reader.room));
    EXPECT_GE(mean, 0.55 * aim) << "writes too small: a wake-up for little";
    EXPECT_LE(mean, 1.25 * aim);
    if (c.reader.room > FullTerminalPause::aim) {
      EXPECT_LE(emptied, cycles / 10) << "the reader waited often";
    }
  }
}

TEST(FullTerminalPause, AStallOfTheReaderLengthensThePauseOnlyForAWhile) {
  const Reader reader{40'000, 11'776, 2048};
  FullTerminalPause pause;
  for (int cycle = 0; cycle < 100; ++cycle) pause.filled(reader.roomAfter(pause.pause()), true);
  const Duration settled = pause.pause();
  pause.filled(512, true);  // the reader was busy elsewhere
  EXPECT_LE(pause.pause(), 2 * settled);
  for (int cycle = 0; cycle < 10; ++cycle) pause.filled(reader.roomAfter(pause.pause()), true);
  EXPECT_LE(pause.pause(), settled * 3 / 2);
}

TEST(FullTerminalPause, KeepsWithinItsBoundsAndLearnsOnlyFromWritesAfterAPause) {
  FullTerminalPause pause;
  pause.filled(100, false);  // full without a pause before: says nothing of it
  EXPECT_EQ(pause.pause(), FullTerminalPause::first);
  pause.filled(0, true);  // still full after it
  EXPECT_EQ(pause.pause(), 2 * FullTerminalPause::first);
  const Reader slow{1, 11'776, 1};  // a byte a millisecond
  for (int cycle = 0; cycle < 100; ++cycle) pause.filled(slow.roomAfter(pause.pause()), true);
  EXPECT_EQ(pause.pause(), FullTerminalPause::longest);
  const Reader fast{10'000'000, 11'776, 1};  // empties the terminal in a microsecond
  for (int cycle = 0; cycle < 100; ++cycle) pause.filled(fast.roomAfter(pause.pause()), true);
  EXPECT_EQ(pause.pause(), FullTerminalPause::shortest);
}

}  // namespace
}  // namespace canopex::system
