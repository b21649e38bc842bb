#pragma once
// Shows the 25 x 80 cells on a real terminal, in its normal screen from the top
// left corner. It keeps a copy of what the terminal shows and sends only the
// differences, all in one write per present: a row the terminal shows blank
// (one that scrolled in) is drawn straight from its text, and only the rows
// the screen may have changed in place (ScreenState::changedFromRow) are
// compared cell by cell with the copy.
//
// Scrolled text goes to the terminal's own scrollback: the text window scrolls
// with line feeds at the bottom of the terminal's whole screen (a scroll region
// that does not start at the top feeds no scrollback in most terminals), all
// the scrolls between two presents at once, and row 25 is drawn again after
// them (row 25 erased first, so that it does not scroll up into the text).
// The new rows are reached as text reaches them, with CR and LF, after
// one cursor address; line wrap stays on but for runs that reach the
// terminal's last column (some terminals take text much slower without it).
// A clear screen scrolls the rows in use up into the scrollback in the
// same way. A redraw (after a resize, a stop, a hand-back) overwrites every row
// in place and adds nothing there. In a taller window the rows below 25 stay
// blank.
//
// A window smaller than 80 x 25 shows a short notice of the size needed
// instead, until it is large enough; the screen is then drawn whole.
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen/display.h"
#include "terminal/cp437_glyphs.h"
#include "terminal/terminal_port.h"
#include "terminal/terminal_sequences.h"

namespace canopex::terminal {

class TerminalDisplay final : public console::Display {
 public:
  TerminalDisplay(TerminalPort& port, GlyphEncoding encoding, TerminalSequences sequences = {});

  void windowScrolled(int top, int bottom) override;
  void screenCleared(const console::ScreenState& before) override;
  void present(const console::ScreenState& state) override;
  void bell() override;

  // What the terminal shows is no longer known: the next present draws
  // everything again in place. Safe in a signal handler.
  void invalidate() noexcept { redrawAll_.store(true); }
  // Draws the last state presented again, in place (after a resize).
  void redraw();
  // Gives the terminal its own settings back: no scroll region, default
  // colours, line wrap, the cursor shown in its default shape at the
  // program's cursor. The text stays. Safe in a signal handler: it sends bytes
  // prepared at the last present. The next present takes the terminal again.
  void handBack() noexcept;

  // While the window is too small, a present shows the notice and then calls
  // `wait`, which returns once the window may have changed (false when it
  // cannot wait); the present goes on when the window is large enough.
  // Without it a present shows the notice and returns.
  void onTooSmall(std::function<bool()> wait) { waitForFit_ = std::move(wait); }
  // The notice is shown instead of the screen.
  bool showsNotice() const { return shown_ == Shown::Notice; }

  // The notice for a window of this size, clipped to its width.
  static std::string noticeText(TerminalSize size);

 private:
  // A row the terminal shows: its cells as shown (0 and 255 as blanks), if
  // known. The cells from usedTo on are blanks, whatever `cells` holds there.
  struct ShownRow {
    console::CellRow cells{};
    bool known = true;
    int usedTo = 0;
  };
  // The rows as a ring from gridTop_: a scroll moves the start, not the cells.
  using ShownGrid = std::array<ShownRow, console::screenRows>;
  // Nothing: never drawn (the first present clears); Stale: drawn again in place.
  enum class Shown { Nothing, Stale, Screen, Notice };

  bool waitUntilLargeEnough();
  void showNotice(TerminalSize size);
  void takeScreen(bool clearFirst);
  void resetModes();
  void sendPendingScroll();
  ShownRow& shownRow(int rowNumber) {
    const std::size_t at = gridTop_ + static_cast<std::size_t>(rowNumber - 1);
    return grid_[at >= grid_.size() ? at - grid_.size() : at];
  }
  // The cell diff against what the row shows.
  void drawRow(const console::CellRow& row, int rowNumber);
  // A row the terminal shows blank, drawn straight from its text.
  void drawOnBlankRow(const console::CellRow& row, int rowNumber);
  void drawRun(const console::CellRow& row, int rowNumber, int first, int last);
  void moveTo(int row, int column);
  void appendCursorAddress(int row, int column);
  // The cursor gets to the start of `row` with CR and LF.
  bool reachesRowStartCheaply(int row) const;
  void setAttribute(std::uint8_t attribute);
  void placeCursor(const console::ScreenState& state);
  void hideCursorForDrawing();
  void prepareHandBack(int row, int column);
  void send();

  TerminalPort& port_;
  GlyphEncoding encoding_;
  TerminalSequences sequences_;
  std::string out_;
  struct CursorAddress {
    int row = 0, column = 0;
    std::string bytes;
  };
  std::array<CursorAddress, 16> addresses_{};

  Shown shown_ = Shown::Nothing;
  ShownGrid grid_{};  // what the terminal shows in its rows 1 to 25, when Screen
  std::size_t gridTop_ = 0;
  int scrolledThisPresent_ = 0;  // scrolls sent by the present under way
  int terminalRows_ = console::screenRows;
  int terminalColumns_ = console::screenColumns;
  TerminalSize noticeSize_{0, 0};
  int cursorRow_ = 0, cursorColumn_ = 0;  // 0: unknown
  int attribute_ = -1;                    // -1: unknown
  bool cursorShown_ = true;
  console::CursorShape shape_ =
      console::CursorShape::Hidden;  // Hidden here: the terminal's default
  bool shapeChanged_ = false;
  bool wrapOff_ = false;    // line wrap turned off for a run in the last column
  int pendingScrolls_ = 0;  // scrolls of the text window not yet sent

  std::optional<console::ScreenRows> lastCells_;
  int lastRow_ = 1, lastColumn_ = 1;
  console::CursorShape lastShape_ = console::CursorShape::Hidden;

  std::function<bool()> waitForFit_;
  bool waiting_ = false;

  // The hand-back bytes, two copies so a signal always finds a whole one.
  std::array<std::array<char, 128>, 2> handBackBytes_{};
  std::array<std::size_t, 2> handBackSize_{};
  std::atomic<int> handBackCopy_{0};
  std::atomic<bool> redrawAll_{false};
};

}  // namespace canopex::terminal
