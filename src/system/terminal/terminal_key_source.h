#pragma once
// The keys typed on the terminal: bytes read from its input as they come,
// decoded and queued by DecodedKeys. A wait blocks in poll(2) on the input and
// on the signal handlers' wake-up pipe: a break signal queues Ctrl+Break, a
// resize or a resume calls the redraw hook. A lone Esc is settled once the
// input has been quiet for DecodedKeys::escapeTimeout, or when it ends. The
// end of the input (end of file, hang-up) is EndOfInput once the keys typed
// before it are taken. While the hold says so (the window is too small to show
// the screen), keys typed wait. While the printer keeps the run waiting, the
// key source is the break watch of that wait.
#include <array>
#include <functional>

#include "console/keys/key_source.h"
#include "system/break_watch.h"
#include "terminal/decoded_keys.h"

namespace canopex::system {

class TerminalKeySource final : public console::KeySource, public BreakWatch {
 public:
  // wakeFd: readable when a signal handler left word; -1 for none.
  TerminalKeySource(int inputFd, int wakeFd, bool utf8);

  // True when a key can be taken, and at the end of the input (nextKey then
  // throws EndOfInput).
  bool keyWaiting() override;
  void awaitKey() override;
  console::KeyEvent nextKey() override;
  void discardTypeAhead() override;
  // The break key alone is taken; other keys typed stay queued.
  bool takeBreakKey() override;
  void redrawIfDue() override;

  std::array<int, 2> watchedDescriptors() const override;

  // Called while a wait for a key is blocked and the screen needs drawing again.
  void onRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  // While `held` is true no key is handed out.
  void holdWhile(std::function<bool()> held) { held_ = std::move(held); }
  // Blocks until a signal asks for a redraw (a resize, a continue); keys
  // typed meanwhile are kept.
  void awaitRedrawNotice();

 private:
  // One poll of the input and the wake-up pipe, waiting at most timeoutMs (-1: no limit).
  void pump(int timeoutMs, bool waiting);
  void readInput();
  void readNotices();
  bool held() const { return held_ && held_(); }
  void settleEscapeIfDue();

  int inputFd_;
  int wakeFd_;
  terminal::DecodedKeys keys_;
  bool ended_ = false;
  bool redrawDue_ = false;
  std::function<void()> redraw_;
  std::function<bool()> held_;
};

}  // namespace canopex::system
