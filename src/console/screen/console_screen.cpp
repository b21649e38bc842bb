#include "console/screen/console_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace canopex::console {

namespace {
constexpr int labelCount = 10;
constexpr int labelWidth = 8;

// The cells of the text in the normal attribute, four at a time: four bytes
// spread into the low bytes of four 16-bit lanes, the attribute into the high
// ones (a cell's layout on the little-endian machines the program is built
// for). The last four may overlap the four before them.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t attributes = (std::uint64_t{normalAttribute} << 8) * 0x0001000100010001;

void fourCells(Cell* cell, const char* text) {
  std::uint32_t bytes;
  std::memcpy(&bytes, text, sizeof bytes);
  std::uint64_t cells = bytes;
  cells = (cells | (cells << 16)) & 0x0000FFFF0000FFFF;
  cells = ((cells | (cells << 8)) & 0x00FF00FF00FF00FF) | attributes;
  std::memcpy(static_cast<void*>(cell), &cells, sizeof cells);  // Cell is trivially copyable
}

void fillCells(Cell* cell, std::string_view text) {
  const std::size_t size = text.size();
  if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), normalAttribute};
    return;
  }
  for (std::size_t i = 0; i + 4 < size; i += 4) fourCells(cell + i, text.data() + i);
  fourCells(cell + size - 4, text.data() + size - 4);
}

// A row of blanks, four cells a word (a fill cell by cell is what a
// compiler makes of a row's plain assignment).
void blankCells(CellRow& row) {
  constexpr std::uint64_t blanks = attributes | (std::uint64_t{' '} * 0x0001000100010001);
  for (std::size_t i = 0; i < row.size(); i += 4) std::memcpy(static_cast<void*>(&row[i]), &blanks, sizeof blanks);
}
}  // namespace

ConsoleScreen::ConsoleScreen(Display& display, int startRow, int startColumn)
    : display_(display),
      row_(std::clamp(startRow, 1, windowBottom)),
      column_(std::clamp(startColumn, 1, pendingColumn)),
      scrollPending_(startRow > windowBottom) {}

void ConsoleScreen::makePendingScroll() {
  if (!scrollPending_) return;
  scrollPending_ = false;
  scrollWindow();
  // The cursor was put on row 24 before this scroll: positions taken from it
  // already stand where the text now is, so the scroll is not one to follow.
  --scrollCount_;
}

void ConsoleScreen::scrollWindow() {
  if (firstUnshownRow_ == windowTop) present(true);
  if (firstUnshownRow_ <= windowBottom) --firstUnshownRow_;
  // Row 1 leaves the window and comes back blank as its new last row.
  blankCells(rowAt(windowTop));
  top_ = top_ + 1 == ScreenRows::windowRows ? 0 : top_ + 1;
  ++scrollCount_;
  display_.windowScrolled(windowTop, windowBottom);
}

void ConsoleScreen::writeChar(std::uint8_t character) {
  makePendingScroll();
  if (column_ == pendingColumn) endLine();
  rowAt(row_)[static_cast<std::size_t>(column_ - 1)] = Cell{character, normalAttribute};
  firstUnshownRow_ = std::min(firstUnshownRow_, row_);
  ++column_;
}

void ConsoleScreen::writeText(std::string_view text) {
  // Most text fits the rest of the row.
  if (text.empty()) return;
  if (!scrollPending_ && column_ < pendingColumn && text.size() <= static_cast<std::size_t>(pendingColumn - column_)) {
    fillCells(rowAt(row_).data() + (column_ - 1), text);
    firstUnshownRow_ = std::min(firstUnshownRow_, row_);
    column_ += static_cast<int>(text.size());
    return;
  }
  while (!text.empty()) {
    makePendingScroll();
    if (column_ == pendingColumn) endLine();
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(pendingColumn - column_));
    fillCells(rowAt(row_).data() + (column_ - 1), text.substr(0, count));
    firstUnshownRow_ = std::min(firstUnshownRow_, row_);
    column_ += static_cast<int>(count);
    text.remove_prefix(count);
  }
}

void ConsoleScreen::lineFeed() {
  makePendingScroll();
  if (row_ >= windowBottom) {
    row_ = windowBottom;
    scrollWindow();
  } else {
    ++row_;
  }
}

void ConsoleScreen::endLine() {
  lineFeed();
  column_ = 1;
}

void ConsoleScreen::clearScreen() {
  scrollPending_ = false;  // the scroll would only move blanks
  display_.screenCleared(ScreenState{cells(), row_, column_, shape_});
  firstUnshownRow_ = noRowUnshown;
  for (int r = windowTop; r <= windowBottom; ++r) blankCells(rowAt(r));
  drawKeyLabels();
  row_ = 1;
  column_ = 1;
}

void ConsoleScreen::setKeyLabelsShown(bool shown) {
  keyLabelsShown_ = shown;
  drawKeyLabels();
}

void ConsoleScreen::drawKeyLabels() {
  CellRow& labels = rowAt(screenRows);
  blankCells(labels);
  if (!keyLabelsShown_) return;
  for (int key = 1; key <= labelCount; ++key) {
    const std::string number = std::to_string(key);
    const int start = (key - 1) * labelWidth;
    for (std::size_t i = 0; i < number.size(); ++i) {
      labels[start + i].character = static_cast<std::uint8_t>(number[i]);
    }
  }
}

void ConsoleScreen::setCursor(int row, int column) {
  row_ = std::clamp(row, 1, screenRows);
  column_ = std::clamp(column, 1, pendingColumn);
}

std::string ConsoleScreen::rowText(int row) const {
  std::string text;
  for (const Cell& c : cells()[static_cast<std::size_t>(row - 1)]) text.push_back(static_cast<char>(c.character));
  return text;
}

void ConsoleScreen::present() { present(false); }

void ConsoleScreen::present(bool deferrable) {
  // What the display showed before the first present is not this screen's.
  const int changedFrom = presentedOnce_ ? firstUnshownRow_ : 1;
  presentedOnce_ = true;
  firstUnshownRow_ = noRowUnshown;
  if (!deferrable) ++presentCount_;
  display_.present(ScreenState{cells(), row_, column_, shape_, deferrable, changedFrom});
}

void ConsoleScreen::bell() { display_.bell(); }

}  // namespace canopex::console
