#pragma once
// What the screen's cells are shown on. The cell grid is the truth; a display
// shows it (a real terminal) or only records what it was told (tests, or no
// terminal at all).
#include <array>
#include <cstddef>
#include <cstdint>

namespace canopex::console {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr std::uint8_t normalAttribute = 7;  // light grey on black

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = normalAttribute;
  friend constexpr bool operator==(Cell, Cell) = default;
};

using CellRow = std::array<Cell, screenColumns>;
using CellGrid = std::array<CellRow, screenRows>;

enum class CursorShape { Hidden, Underline, HalfBlock };

// The 25 rows as a display reads them (rows from 0): a whole grid, or the
// console's text window kept as a ring of 24 rows (a scroll moves its start,
// not its cells) with row 25 after it. A view: it reads the cells as they are
// when it is read, and stays valid as long as what it views.
class ScreenRows {
 public:
  static constexpr std::size_t windowRows = screenRows - 1;

  ScreenRows(const CellGrid& grid) : rows_(grid.data()) {}  // NOLINT: a grid is the plain case
  // `rows` holds the window's 24 rows from `*top` on, wrapping, then row 25.
  ScreenRows(const CellRow* rows, const std::size_t* top) : rows_(rows), top_(top) {}

  const CellRow& operator[](std::size_t row) const {
    if (top_ == nullptr || row >= windowRows) return rows_[row];
    const std::size_t at = *top_ + row;
    return rows_[at >= windowRows ? at - windowRows : at];
  }

 private:
  const CellRow* rows_;
  const std::size_t* top_ = nullptr;
};

struct ScreenState {
  ScreenRows cells;
  int cursorRow;     // 1..25
  int cursorColumn;  // 1..81; 81 is shown on column 80
  CursorShape cursor;
  // Presented only so that no text leaves the window unseen: the display may
  // hold the bytes back for a while, to send them with the next ones.
  bool deferrable = false;
  // Rows 1 to 24 above this one hold what the last present showed, moved up
  // by the window's scrolls since (windowScrolled); 1 when that is not known.
  // Row 25 is not covered.
  int changedFromRow = 1;
};

class Display {
 public:
  virtual ~Display() = default;
  // Rows top..bottom (from 1) moved up one row; the bottom row became blank.
  virtual void windowScrolled(int top, int bottom) = 0;
  // The screen is about to be cleared; `before` is what it holds until then.
  // A display that keeps a history (a terminal's scrollback) keeps it there.
  virtual void screenCleared(const ScreenState& before) { (void)before; }
  // Show the cells, the cursor and its shape as they are now.
  virtual void present(const ScreenState& state) = 0;
  virtual void bell() = 0;
};

}  // namespace canopex::console
