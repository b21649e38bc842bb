#pragma once
// Shows the 25 x 80 cells on a real terminal, in its normal screen from the top
// left corner. It keeps a copy of what the terminal shows and sends only the
// differences, all in one write per present; the text window scrolls with the
// terminal's own scrolling (a scroll region), so scrolled text is not redrawn.
// A smaller terminal shows the part that fits.
#include <array>
#include <atomic>
#include <string>

#include "console/display.h"
#include "system/terminal/cp437_glyphs.h"
#include "system/terminal/terminal_port.h"

namespace canopex {

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(TerminalPort& port, GlyphEncoding encoding);

  void windowScrolled(int top, int bottom) override;
  void present(const ScreenState& state) override;
  void bell() override;

  // What the terminal shows is no longer known: the next present clears it
  // and draws everything. Safe in a signal handler.
  void invalidate() noexcept { redrawAll_.store(true); }
  // Draws the last state presented again from scratch (after a resize).
  void redraw();
  // Gives the terminal its own settings back: no scroll region, default
  // colours, line wrap, the cursor shown in its default shape at the
  // program's cursor. The text stays. Safe in a signal handler: it sends bytes
  // prepared at the last present. The next present takes the terminal again.
  void handBack() noexcept;

 private:
  struct ShownCell {
    Cell cell;
    bool known = false;
  };
  using ShownGrid = std::array<std::array<ShownCell, screenColumns>, screenRows>;

  void startAfresh();
  void sendPendingScroll();
  void drawRow(const CellRow& row, int rowNumber);
  void drawRun(const CellRow& row, int rowNumber, int first, int last);
  void moveTo(int row, int column);
  void setAttribute(std::uint8_t attribute);
  void placeCursor(const ScreenState& state);
  void hideCursorForDrawing();
  void prepareHandBack(int row, int column);
  void send();

  TerminalPort& port_;
  GlyphEncoding encoding_;
  std::string out_;

  bool known_ = false;  // shown_ holds what the terminal shows
  ShownGrid shown_{};
  int rows_ = screenRows;        // rows and columns of the cells that fit
  int columns_ = screenColumns;
  int terminalColumns_ = screenColumns;
  int regionTop_ = 0, regionBottom_ = 0;  // 0: the terminal's whole screen
  int cursorRow_ = 0, cursorColumn_ = 0;  // 0: unknown
  int attribute_ = -1;                    // -1: unknown
  bool cursorShown_ = true;
  CursorShape shape_ = CursorShape::Hidden;  // Hidden here: the terminal's default
  bool shapeChanged_ = false;

  int scrollTop_ = 0, scrollBottom_ = 0, scrollCount_ = 0;  // scrolls not yet sent

  const CellGrid* lastCells_ = nullptr;
  int lastRow_ = 1, lastColumn_ = 1;
  CursorShape lastShape_ = CursorShape::Hidden;

  // The hand-back bytes, two copies so a signal always finds a whole one.
  std::array<std::array<char, 64>, 2> handBackBytes_{};
  std::array<std::size_t, 2> handBackSize_{};
  std::atomic<int> handBackCopy_{0};
  std::atomic<bool> redrawAll_{false};
};

}  // namespace canopex
