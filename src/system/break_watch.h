#pragma once
// What a wait for the printer watches besides the printer: the keyboard, so
// that the break key ends the wait. The terminal's key source is one.
#include <array>

namespace canopex::system {

class BreakWatch {
 public:
  virtual ~BreakWatch() = default;
  // Descriptors that turn readable when a key or a signal's notice may have
  // come; -1 for an unused entry.
  virtual std::array<int, 2> watchedDescriptors() const = 0;
  // Takes in what has come, without waiting. True when the break key (Ctrl+C
  // or Ctrl+Break) was among the keys waiting; that key is then taken away,
  // every other key stays for whoever reads the keys next.
  virtual bool takeBreakKey() = 0;
  // After a wake-up without the break key: what a wait for a key does on the
  // screen, done now (a redraw after a resize, or the notice that the window
  // is too small, which waits for it to grow).
  virtual void redrawIfDue() {}
};

}  // namespace canopex::system
