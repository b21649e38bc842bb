// Bytes the terminal receives while a screen of text scrolls by, against the
// bytes of the text itself: 200 lines of 80 characters printed at the bottom
// of the text window, each followed by the window's scroll.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

#include "system/terminal/terminal_display.h"

namespace canopex {
namespace {

class CountingPort final : public TerminalPort {
 public:
  void write(const char*, std::size_t size) noexcept override { bytes += size; }
  TerminalSize size() override { return {}; }
  bool resizedSinceAsked() override { return false; }
  std::size_t bytes = 0;
};

constexpr int lines = 200;

void scrollLines(benchmark::State& state) {
  const int presentEvery = static_cast<int>(state.range(0));
  std::size_t sent = 0;
  std::size_t text = 0;
  for (auto _ : state) {
    CountingPort port;
    TerminalDisplay display(port, GlyphEncoding::Utf8);
    CellGrid grid{};
    display.present({grid, 24, 1, CursorShape::Hidden});
    const std::size_t start = port.bytes;
    for (int line = 0; line < lines; ++line) {
      for (int column = 0; column < screenColumns; ++column) {
        grid[23][static_cast<std::size_t>(column)].character = static_cast<std::uint8_t>('!' + (line + column) % 90);
      }
      std::rotate(grid.begin(), grid.begin() + 1, grid.begin() + 24);
      grid[23].fill(Cell{});
      display.windowScrolled(1, 24);
      if ((line + 1) % presentEvery == 0) display.present({grid, 24, 1, CursorShape::Hidden});
    }
    display.present({grid, 24, 1, CursorShape::Hidden});
    sent += port.bytes - start;
    text += static_cast<std::size_t>(lines * screenColumns);
  }
  state.counters["bytes_per_text_byte"] = static_cast<double>(sent) / static_cast<double>(text);
}

// Presented after every line (a report written line by line), every 24 lines,
// and only at the end.
BENCHMARK(scrollLines)->Arg(1)->Arg(24)->Arg(lines);

}  // namespace
}  // namespace canopex
