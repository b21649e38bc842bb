// The page's devices over a page in memory: the keys it hands over, the waits
// it is asked for, the bytes it is given.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "terminal/decoded_keys.h"
#include "tests/support/raised_error.h"
#include "web/page_bridge.h"
#include "web/page_key_source.h"
#include "web/page_printer.h"
#include "web/page_terminal_port.h"

namespace {

// The page: keys waiting to be taken, keys that come during a wait, the waits
// asked for, and what the program sent.
struct FakePage {
  // Bytes are added at the end and taken from the front, so they reach the program in the order
  // typed.
  std::string typed;
  std::vector<std::string> typedDuringWaits;  // one entry for each wait, in turn
  // In milliseconds: -1 is a wait without a limit, 0 just a turn for the page.
  std::vector<int> waits;
  std::string terminal;
  std::string printer;
  bool printerPresent = true;
};
// The functions below have C linkage and take no context, so they share this one page; the fixture
// replaces it before each test.
FakePage page;

}  // namespace

extern "C" {
void canopex_page_terminal_write(const char* bytes, std::size_t size) { page.terminal.append(bytes, size); }
int canopex_page_printer_present() { return page.printerPresent ? 1 : 0; }
void canopex_page_printer_write(const char* bytes, std::size_t size) { page.printer.append(bytes, size); }
std::size_t canopex_page_take_keys(char* buffer, std::size_t capacity) {
  // What exceeds the capacity stays for the next call: "abc" with room for two gives "ab" and
  // keeps "c". No terminating zero is written, so the caller must go by the count.
  const std::size_t count = std::min(capacity, page.typed.size());
  page.typed.copy(buffer, count);
  page.typed.erase(0, count);
  return count;
}
void canopex_page_wait(int milliseconds) {
  // Taken before the wait is recorded, so that the first wait gets entry 0.
  const std::size_t turn = page.waits.size();
  page.waits.push_back(milliseconds);
  // A wait with a limit lasts until it: the time is what settles a lone Esc.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  // The keys arrive as the wait ends, and the program finds them when it next takes keys. Waits
  // beyond the list bring nothing.
  if (turn < page.typedDuringWaits.size()) page.typed += page.typedDuringWaits[turn];
  ASSERT_LT(page.waits.size(), 50u) << "the program keeps waiting";
}
}  // extern "C"

namespace canopex::web {
namespace {

using testing_support::raisedError;

class PageDevices : public ::testing::Test {
 protected:
  void SetUp() override { page = FakePage{}; }
};

// The count must match what the page will supply, because nextKey goes on waiting until a key
// comes.
std::vector<console::KeyEvent> keysOf(PageKeySource& keys, int count) {
  std::vector<console::KeyEvent> taken;
  for (int i = 0; i < count; ++i) taken.push_back(keys.nextKey());
  return taken;
}

TEST_F(PageDevices, KeysAreTheTerminalsBytesDecoded) {
  PageKeySource keys;
  // Seven bytes make four keys: the letter, the three-byte sequence for cursor left, the two UTF-8
  // bytes of an e with acute, which is 0x82 in code page 437, and Enter.
  page.typed += "a\x1b[D\xc3\xa9\r";
  EXPECT_EQ(keysOf(keys, 4),
            (std::vector<console::KeyEvent>{{'a', 30}, {0, 75}, {0x82, 0}, {13, 28}}));
  EXPECT_TRUE(page.waits.empty());
}

TEST_F(PageDevices, AWaitForAKeyGivesThePageItsTurnWithoutALimit) {
  PageKeySource keys;
  // The first wait brings no key, so nextKey has to ask for a second one.
  page.typedDuringWaits = {"", "7"};
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{'7', 8}));
  EXPECT_EQ(page.waits, (std::vector<int>{-1, -1}));
}

TEST_F(PageDevices, ALoneEscIsTheEscKeyOnceThePageHasBeenQuiet) {
  PageKeySource keys;
  page.typed += "\x1b";
  // The Esc byte might still begin a sequence, so it does not count as a key yet.
  EXPECT_FALSE(keys.keyWaiting());
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{27, 1}));
  ASSERT_FALSE(page.waits.empty());
  // A wait of -1 would fail here: while an Esc is undecided, each wait needs a limit.
  for (const int wait : page.waits) {
    EXPECT_GE(wait, 0);
    EXPECT_LE(wait, terminal::DecodedKeys::escapeTimeout.count() + 1);
  }
}

TEST_F(PageDevices, CtrlCIsTheBreakKeyAfterTheKeysBeforeIt) {
  PageKeySource keys;
  page.typed += "12\x03";  // the search takes the page's bytes first
  EXPECT_TRUE(keys.takeBreakKey());
  EXPECT_EQ(keysOf(keys, 2), (std::vector<console::KeyEvent>{{'1', 2}, {'2', 3}}));

  // Without a call to takeBreakKey, the break comes through nextKey in its turn, behind the 4.
  page.typed += "4\x03";
  const std::vector<console::KeyEvent> taken = keysOf(keys, 2);
  EXPECT_EQ(taken[0], (console::KeyEvent{'4', 5}));
  EXPECT_TRUE(console::isBreakKey(taken[1]));
}

TEST_F(PageDevices, TypeAheadIsDroppedWithBytesHeldForASequence) {
  PageKeySource keys;
  page.typed += "abc\x1b[";
  EXPECT_TRUE(keys.keyWaiting());
  // This byte would complete a cursor key with the two held. The discard must drop the decoded
  // letters, the held bytes and this one, still with the page; otherwise the x below would not
  // come out as a plain key.
  page.typed += "D";
  keys.discardTypeAhead();
  EXPECT_FALSE(keys.keyWaiting());
  page.typed += "x";
  EXPECT_EQ(keys.nextKey(), (console::KeyEvent{'x', 45}));
}

TEST_F(PageDevices, TheTerminalGetsEveryByteAndThePageATurnOncePerFrame) {
  PageTerminalPort port;
  port.write("ab", 2);
  port.write("\xc3\xa9", 2);
  EXPECT_EQ(page.terminal, "ab\xc3\xa9");
  EXPECT_TRUE(page.waits.empty());
  std::this_thread::sleep_for(PageTerminalPort::frame + std::chrono::milliseconds(5));
  port.write("c", 1);
  port.write("d", 1);
  // Of the two writes after the pause, the first gives the page its turn and the second falls
  // within the new frame. The wait is 0, so output is not held up.
  EXPECT_EQ(page.waits, std::vector<int>{0});
  EXPECT_EQ(port.size().rows, 25);
  EXPECT_EQ(port.size().columns, 80);
}

TEST_F(PageDevices, ThePrinterTakesTheReportOrIsMissing) {
  PagePrinter printer;
  EXPECT_EQ(raisedError([&] { printer.open(); }), std::nullopt);
  printer.write("Parachute diameter:  80 cm\r\n\x0c");
  EXPECT_EQ(page.printer, "Parachute diameter:  80 cm\r\n\x0c");

  // The printer was opened before, but a new open must ask the page again, and its failure must
  // send no bytes.
  page.printerPresent = false;
  EXPECT_EQ(raisedError([&] { printer.open(); }), std::optional<std::uint16_t>(68));
  EXPECT_EQ(page.printer, "Parachute diameter:  80 cm\r\n\x0c");
}

}  // namespace
}  // namespace canopex::web
