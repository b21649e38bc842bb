// The terminal side of long output.
//
// scrollLines: bytes the terminal receives while text scrolls by, against the
// bytes of the text itself: 200 lines of 80 characters printed at the bottom
// of the text window, each followed by the window's scroll, with row 25 blank
// or holding the key labels (drawn again after every batch of scrolls).
//
// TerminalRun: the time to show 20,000 report lines through the console's
// screen and the terminal display on a pseudo-terminal in the run's output
// mode (its other side read as fast as it comes), against writing the same
// text, line ends included, to the same kind of pseudo-terminal in its usual
// mode in large writes as cat does; counter `against_writing` is the ratio
// of the two, measured in the same run.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "console/screen/console_screen.h"
#include "system/terminal/fd_terminal_port.h"
#include "terminal/terminal_display.h"
#include "system/terminal/tty_mode.h"

namespace canopex {
namespace {

class CountingPort final : public terminal::TerminalPort {
 public:
  void write(const char*, std::size_t size) noexcept override { bytes += size; }
  terminal::TerminalSize size() override { return {}; }
  bool resizedSinceAsked() override { return false; }
  std::size_t bytes = 0;
};

constexpr int lines = 200;

void scrollLines(benchmark::State& state) {
  const int presentEvery = static_cast<int>(state.range(0));
  const bool labels = state.range(1) != 0;
  std::size_t sent = 0;
  std::size_t text = 0;
  for (auto _ : state) {
    CountingPort port;
    terminal::TerminalDisplay display(port, terminal::GlyphEncoding::Utf8);
    console::CellGrid grid{};
    if (labels) {
      for (int key = 0; key < 10; ++key) {
        const std::string number = std::to_string(key + 1);
        for (std::size_t i = 0; i < number.size(); ++i) {
          grid[24][static_cast<std::size_t>(key * 8) + i].character = static_cast<std::uint8_t>(number[i]);
        }
      }
    }
    display.present({grid, 24, 1, console::CursorShape::Hidden});
    const std::size_t start = port.bytes;
    for (int line = 0; line < lines; ++line) {
      for (int column = 0; column < console::screenColumns; ++column) {
        grid[23][static_cast<std::size_t>(column)].character = static_cast<std::uint8_t>('!' + (line + column) % 90);
      }
      std::rotate(grid.begin(), grid.begin() + 1, grid.begin() + 24);
      grid[23].fill(console::Cell{});
      display.windowScrolled(1, 24);
      if ((line + 1) % presentEvery == 0)
        display.present({grid, 24, 1, console::CursorShape::Hidden});
    }
    display.present({grid, 24, 1, console::CursorShape::Hidden});
    sent += port.bytes - start;
    text += static_cast<std::size_t>(lines * console::screenColumns);
  }
  state.counters["bytes_per_text_byte"] = static_cast<double>(sent) / static_cast<double>(text);
}

// Presented after every line (a report written line by line), every 24 lines
// (as the console does in a long report), and only at the end; row 25 blank
// or with the key labels.
BENCHMARK(scrollLines)
    ->ArgNames({"present_every", "labels"})
    ->Args({1, 0})
    ->Args({24, 0})
    ->Args({lines, 0})
    ->Args({1, 1})
    ->Args({24, 1});

// A pseudo-terminal of 80 x 25 whose other side is read, and thrown away, by
// a thread of its own until this side closes.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    reader_ = std::thread([fd = master_] {
      char buffer[65536];
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
    });
  }
  bool ok() const { return slave_ >= 0; }
  int fd() const { return slave_; }
  // Closes this side and waits until the reader has taken everything.
  void finish() {
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  ~DrainedTerminal() { finish(); }

 private:
  int master_ = -1, slave_ = -1;
  std::thread reader_;
};

constexpr int reportLineCount = 20000;

// The lines, made once: only their showing is measured.
const std::vector<std::string>& reportLines() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> made;
    for (int point = 0; point < reportLineCount; ++point) {
      char line[64];
      std::snprintf(line, sizeof line, " x = %5.1f cm,  y = %5.1f cm", point * 0.1, 500.0 - point * 0.02);
      made.emplace_back(line);
    }
    return made;
  }();
  return all;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double drawnThroughTheDisplay() {
  DrainedTerminal terminal;
  if (!terminal.ok()) return -1;
  // The terminal's output settings of a run; the text below is written with
  // the settings a terminal has for cat.
  system::TtyMode mode(terminal.fd());
  mode.enterQuiet();
  const auto start = std::chrono::steady_clock::now();
  {
    system::FdTerminalPort port(terminal.fd());
    terminal::TerminalDisplay display(port, terminal::GlyphEncoding::Utf8);
    console::ConsoleScreen screen(display);
    screen.clearScreen();
    for (const std::string& line : reportLines()) {
      for (const char c : line) screen.writeChar(static_cast<std::uint8_t>(c));
      screen.endLine();
    }
    screen.present();
  }
  terminal.finish();
  return secondsSince(start);
}

double writtenAsText() {
  std::string text;
  for (const std::string& line : reportLines()) text += line + "\r\n";
  DrainedTerminal terminal;
  if (!terminal.ok()) return -1;
  const auto start = std::chrono::steady_clock::now();
  constexpr std::size_t chunk = 128 * 1024;
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t written = ::write(terminal.fd(), text.data() + at, std::min(chunk, text.size() - at));
    if (written <= 0) return -1;
    at += static_cast<std::size_t>(written);
  }
  terminal.finish();
  return secondsSince(start);
}

void TerminalRun(benchmark::State& state) {
  double display = 0, text = 0;
  for (auto _ : state) {
    const double drawn = drawnThroughTheDisplay();
    const double written = writtenAsText();
    if (drawn < 0 || written < 0) {
      state.SkipWithError("no pseudo-terminal");
      break;
    }
    display += drawn;
    text += written;
  }
  state.counters["against_writing"] = display / text;
  state.counters["display_ms"] = 1000 * display / static_cast<double>(state.iterations());
  state.counters["writing_ms"] = 1000 * text / static_cast<double>(state.iterations());
}
BENCHMARK(TerminalRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace canopex
