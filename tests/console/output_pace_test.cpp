#include "console/print/output_pace.h"

#include <gtest/gtest.h>

#include "console/keys/break_key.h"
#include "console/screen/memory_display.h"
#include "tests/support/scripted_keys.h"

namespace canopex::console {
namespace {

using namespace std::chrono_literals;
using testing_support::ScriptedKeys;

class OutputPaceTest : public ::testing::Test {
 protected:
  // One check's worth of characters, written at `at` after the start.
  void writeAt(std::chrono::milliseconds at) {
    now_ = OutputPace::Clock::time_point{} + at;
    for (int i = 0; i < OutputPace::charactersPerCheck; ++i) pace_.written();
  }

  MemoryDisplay display_;
  ConsoleScreen screen_{display_};
  ScriptedKeys keys_;
  OutputPace::Clock::time_point now_{};
  OutputPace pace_{screen_, keys_, [this] { return now_; }};
};

TEST_F(OutputPaceTest, ShowsTheScreenOnceAFrameHasPassedWithoutAPresent) {
  struct Step {
    std::chrono::milliseconds at;
    int presents;  // after the step
  };
  const Step steps[] = {{0ms, 0}, {39ms, 0}, {40ms, 1}, {41ms, 1}, {79ms, 1}, {80ms, 2}, {500ms, 3}};
  for (const Step& step : steps) {
    writeAt(step.at);
    EXPECT_EQ(display_.presentCount(), step.presents) << step.at.count() << " ms";
  }
}

TEST_F(OutputPaceTest, APresentElsewhereStartsANewFrame) {
  writeAt(0ms);
  writeAt(30ms);
  screen_.present();  // a wait for a key, or a full window
  writeAt(45ms);  // the frame counts from the check that sees the present
  writeAt(84ms);
  EXPECT_EQ(display_.presentCount(), 1);
  writeAt(85ms);
  EXPECT_EQ(display_.presentCount(), 2);
}

TEST_F(OutputPaceTest, LooksForTheBreakKeyOnceAFrameAfterTheFirst) {
  keys_.type("ab").press(KeyEvent{3, 46}).type("c");
  writeAt(0ms);
  writeAt(20ms);
  EXPECT_EQ(keys_.breakLooks, 0);  // the first frame of output: typed-ahead keys are left alone
  EXPECT_THROW(writeAt(40ms), BreakKeyPressed);
  EXPECT_EQ(keys_.breakLooks, 1);
  EXPECT_EQ(keys_.remaining(), 1u);  // the keys before the break went with it
}

TEST_F(OutputPaceTest, KeysThatAreNotTheBreakKeyWait) {
  keys_.type("100").press(testing_support::key::enter);
  for (int frame = 0; frame <= 5; ++frame) writeAt(frame * 40ms);
  EXPECT_EQ(keys_.breakLooks, 5);
  EXPECT_EQ(keys_.remaining(), 4u);
}

}  // namespace
}  // namespace canopex::console
