// Keys read from a terminal's input (here a pipe) with the wake-up pipe of the
// signal handlers: decoded keys in order, the wait for a lone Esc's pause,
// breaks and redraws from the handlers, type-ahead dropped, and the end of
// input. The queue itself, its time-out and its break key search are
// DecodedKeys's (tests/terminal/decoded_keys_test.cpp).
#include "system/terminal/terminal_key_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/signals/signals.h"

namespace canopex::system {
namespace {

class TerminalKeySourceTest : public ::testing::Test {
 protected:
  TerminalKeySourceTest() {
    EXPECT_EQ(::pipe(input_), 0);
    EXPECT_EQ(::pipe(wake_), 0);
    keys_ = std::make_unique<TerminalKeySource>(input_[0], wake_[0], true);
    keys_->onRedraw([this] {
      ++redraws_;
      type("r");  // the key that ends the wait arrives after the redraw
    });
  }
  ~TerminalKeySourceTest() override {
    for (int fd : {input_[0], input_[1], wake_[0], wake_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }

  void type(const std::string& bytes) {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void notice(char what) { ASSERT_EQ(::write(wake_[1], &what, 1), 1); }
  void endInput() {
    ::close(input_[1]);
    input_[1] = -1;
  }

  int input_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  std::unique_ptr<TerminalKeySource> keys_;
  int redraws_ = 0;
};

TEST_F(TerminalKeySourceTest, DecodesKeysInOrderThenEndsTheInput) {
  EXPECT_FALSE(keys_->keyWaiting());
  type("a\x1b[A\r");
  EXPECT_TRUE(keys_->keyWaiting());
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'a', 30}));
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{0, 72}));
  endInput();
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{13, 28}));  // typed before the end, still taken
  EXPECT_TRUE(keys_->keyWaiting());                          // the end shows at once ...
  EXPECT_THROW(keys_->nextKey(), console::EndOfInput);       // ... as EndOfInput
  EXPECT_THROW(keys_->awaitKey(), console::EndOfInput);
}

TEST_F(TerminalKeySourceTest, AWaitLastsUntilALoneEscIsSettledAndTheEndSettlesItAtOnce) {
  type("\x1b");
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{27, 1}));  // after the pause
  type("\x1b");
  endInput();  // the end settles a held Esc too
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{27, 1}));
  EXPECT_THROW(keys_->nextKey(), console::EndOfInput);
}

TEST_F(TerminalKeySourceTest, SignalsLeaveABreakKeyOrARedraw) {
  notice(breakNotice);
  EXPECT_EQ(keys_->nextKey(), console::ctrlBreak);
  notice(redrawNotice);
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'r', 19}));  // typed by the redraw hook
  EXPECT_EQ(redraws_, 1);
  notice(redrawNotice);
  EXPECT_FALSE(keys_->keyWaiting());  // outside a wait: no redraw from here
  EXPECT_EQ(redraws_, 1);
}

TEST_F(TerminalKeySourceTest, DiscardingDropsTypedKeysHeldBytesAndBreaks) {
  type("12\x1b[");
  notice(breakNotice);
  EXPECT_TRUE(keys_->keyWaiting());
  keys_->discardTypeAhead();
  EXPECT_FALSE(keys_->keyWaiting());
  type("[A");  // no longer the end of a sequence
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'[', 26}));
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'A', 30}));
}

TEST_F(TerminalKeySourceTest, AsBreakWatchTakesOnlyTheBreakKeyAndLeavesTheOthers) {
  EXPECT_EQ(keys_->watchedDescriptors(), (std::array<int, 2>{input_[0], wake_[0]}));
  EXPECT_FALSE(keys_->takeBreakKey());
  type("a\x03" "b");  // Ctrl+C between two keys
  EXPECT_TRUE(keys_->takeBreakKey());
  notice(breakNotice);
  EXPECT_TRUE(keys_->takeBreakKey());
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'a', 30}));
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'b', 48}));
  notice(redrawNotice);
  EXPECT_FALSE(keys_->takeBreakKey()) << "a redraw is no break";
  endInput();
  EXPECT_FALSE(keys_->takeBreakKey());
  EXPECT_EQ(keys_->watchedDescriptors()[0], -1) << "an ended input is not watched";
}

TEST_F(TerminalKeySourceTest, KeysWaitWhileHeldAndARedrawNoticeEndsAHeldWait) {
  bool held = true;
  keys_->holdWhile([&] { return held; });
  keys_->onRedraw([&] { held = false; });  // the window grew: the screen shows again
  type("7\x03");
  EXPECT_FALSE(keys_->keyWaiting());
  EXPECT_FALSE(keys_->takeBreakKey());
  notice(redrawNotice);
  keys_->awaitRedrawNotice();  // as a present waits for the window to grow: keys stay
  EXPECT_TRUE(held);
  notice(redrawNotice);
  EXPECT_EQ(keys_->nextKey(), (console::KeyEvent{'7', 8}));  // the wait redraws, then the keys come
  EXPECT_FALSE(held);
  EXPECT_TRUE(keys_->takeBreakKey());
}

}  // namespace
}  // namespace canopex::system
