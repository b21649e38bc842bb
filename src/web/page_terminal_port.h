#pragma once
// The page's terminal as the terminal display sees it: always 25 x 80, never
// resized. Each write goes to the page at once; while output keeps coming the
// page is given its turn every frame, so that it draws and takes the keys.
#include <chrono>

#include "terminal/terminal_port.h"

namespace canopex::web {

class PageTerminalPort final : public terminal::TerminalPort {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds frame{40};

  void write(const char* bytes, std::size_t size) noexcept override;
  terminal::TerminalSize size() override { return {}; }
  bool resizedSinceAsked() override { return false; }

 private:
  Clock::time_point lastTurn_ = Clock::now();
};

}  // namespace canopex::web
