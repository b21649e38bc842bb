#include "system/terminal/terminal_display.h"

#include <algorithm>
#include <cstring>

namespace canopex {
namespace {

// Cells that gap two changed runs of a row and are cheaper to send again than
// a cursor move over them.
constexpr int cheapGap = 3;

// 0 and 255 show as a blank: they count as one.
std::uint8_t shownCharacter(std::uint8_t character) {
  return character == 0 || character == 255 ? ' ' : character;
}

Cell shownCell(Cell cell) { return {shownCharacter(cell.character), cell.attribute}; }

bool isBlank(Cell cell) {
  return shownCharacter(cell.character) == ' ' && cell.attribute == normalAttribute;
}

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// The PC's colour order (blue, green, cyan, red, ...) in the terminal's
// (red, green, yellow, blue, ...).
constexpr int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalPort& port, GlyphEncoding encoding)
    : port_(port), encoding_(encoding) {
  out_.reserve(8192);
}

void TerminalDisplay::send() {
  if (out_.empty()) return;
  port_.write(out_.data(), out_.size());
  out_.clear();
}

void TerminalDisplay::bell() {
  // Keys typed ahead change the cells without a present: show them before the bell.
  if (lastCells_ != nullptr) present({*lastCells_, lastRow_, lastColumn_, CursorShape::Hidden});
  port_.write("\a", 1);
}

void TerminalDisplay::startAfresh() {
  const TerminalSize size = port_.size();
  terminalColumns_ = size.columns;
  rows_ = std::clamp(size.rows, 1, screenRows);
  columns_ = std::clamp(size.columns, 1, screenColumns);
  // Cursor off, default colours, no scroll region, no line wrap, all clear.
  out_ += "\x1b[?25l\x1b[0m\x1b[r\x1b[?7l\x1b[H\x1b[2J";
  cursorShown_ = false;
  shape_ = CursorShape::Hidden;  // the shape may have been given back: send it again
  attribute_ = normalAttribute;
  regionTop_ = regionBottom_ = 0;
  cursorRow_ = cursorColumn_ = 1;
  scrollCount_ = 0;
  for (auto& row : shown_) row.fill({Cell{}, true});
  known_ = true;
}

void TerminalDisplay::hideCursorForDrawing() {
  if (cursorShown_) {
    out_ += "\x1b[?25l";
    cursorShown_ = false;
  }
}

void TerminalDisplay::moveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  out_ += "\x1b[";
  if (row != 1 || column != 1) appendNumber(out_, row);
  if (column != 1) {
    out_ += ';';
    appendNumber(out_, column);
  }
  out_ += 'H';
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalDisplay::setAttribute(std::uint8_t attribute) {
  if (attribute_ == attribute) return;
  attribute_ = attribute;
  if (attribute == normalAttribute) {
    out_ += "\x1b[0m";
    return;
  }
  const int foreground = terminalColour[attribute & 7];
  const int background = terminalColour[(attribute >> 4) & 7];
  out_ += "\x1b[0;";
  appendNumber(out_, ((attribute & 8) != 0 ? 90 : 30) + foreground);
  out_ += ';';
  appendNumber(out_, 40 + background);
  if ((attribute & 0x80) != 0) out_ += ";5";
  out_ += 'm';
}

void TerminalDisplay::windowScrolled(int top, int bottom) {
  if (!known_) return;
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_);
  if (top > bottom) return;  // nothing of the window fits on the terminal
  if (top == bottom) {       // a region of one row: simply drawn again
    for (auto& cell : shown_[static_cast<std::size_t>(top - 1)]) cell.known = false;
    return;
  }
  if (scrollCount_ > 0 && (scrollTop_ != top || scrollBottom_ != bottom)) sendPendingScroll();
  scrollTop_ = top;
  scrollBottom_ = bottom;
  ++scrollCount_;
  const auto first = shown_.begin() + (top - 1);
  std::rotate(first, first + 1, shown_.begin() + bottom);
  shown_[static_cast<std::size_t>(bottom - 1)].fill({Cell{}, true});
}

void TerminalDisplay::sendPendingScroll() {
  if (scrollCount_ == 0) return;
  hideCursorForDrawing();
  if (regionTop_ != scrollTop_ || regionBottom_ != scrollBottom_) {
    out_ += "\x1b[";
    appendNumber(out_, scrollTop_);
    out_ += ';';
    appendNumber(out_, scrollBottom_);
    out_ += 'r';
    regionTop_ = scrollTop_;
    regionBottom_ = scrollBottom_;
    cursorRow_ = cursorColumn_ = 0;  // setting the region homes the cursor
  }
  moveTo(scrollBottom_, 1);
  setAttribute(normalAttribute);  // new lines take the current background
  // A line feed on the region's bottom row scrolls the region.
  out_.append(static_cast<std::size_t>(std::min(scrollCount_, scrollBottom_ - scrollTop_ + 1)), '\n');
  scrollCount_ = 0;
}

void TerminalDisplay::drawRun(const CellRow& row, int rowNumber, int first, int last) {
  hideCursorForDrawing();
  moveTo(rowNumber, first + 1);
  auto& shown = shown_[static_cast<std::size_t>(rowNumber - 1)];
  for (int column = first; column <= last; ++column) {
    const Cell cell = shownCell(row[static_cast<std::size_t>(column)]);
    setAttribute(cell.attribute);
    appendGlyph(out_, cell.character, encoding_);
    shown[static_cast<std::size_t>(column)] = {cell, true};
  }
  // Without line wrap the cursor stays on the terminal's last column.
  cursorColumn_ = last + 1 >= terminalColumns_ ? 0 : last + 2;
}

void TerminalDisplay::drawRow(const CellRow& row, int rowNumber) {
  const auto& shown = shown_[static_cast<std::size_t>(rowNumber - 1)];
  auto same = [&](int column) {
    const ShownCell& s = shown[static_cast<std::size_t>(column)];
    return s.known && s.cell == shownCell(row[static_cast<std::size_t>(column)]);
  };
  int blankFrom = columns_;
  while (blankFrom > 0 && isBlank(row[static_cast<std::size_t>(blankFrom - 1)])) --blankFrom;

  int column = 0;
  while (column < blankFrom) {
    if (same(column)) {
      ++column;
      continue;
    }
    int last = column;
    for (int next = column + 1; next < blankFrom && next - last <= cheapGap + 1; ++next) {
      if (!same(next)) last = next;
    }
    drawRun(row, rowNumber, column, last);
    column = last + 1;
  }

  // A blank tail is erased to the end of the line when the terminal shows
  // anything else there.
  for (int first = blankFrom; first < columns_; ++first) {
    if (same(first)) continue;
    hideCursorForDrawing();
    moveTo(rowNumber, first + 1);
    setAttribute(normalAttribute);
    out_ += "\x1b[K";
    auto& erased = shown_[static_cast<std::size_t>(rowNumber - 1)];
    std::fill(erased.begin() + first, erased.begin() + columns_, ShownCell{Cell{}, true});
    break;
  }
}

void TerminalDisplay::placeCursor(const ScreenState& state) {
  if (state.cursor == CursorShape::Hidden) {
    hideCursorForDrawing();
    return;
  }
  const int row = std::clamp(state.cursorRow, 1, rows_);
  const int column = std::clamp(std::min(state.cursorColumn, screenColumns), 1, columns_);
  moveTo(row, column);
  if (shape_ != state.cursor) {
    out_ += state.cursor == CursorShape::Underline ? "\x1b[4 q" : "\x1b[2 q";
    shape_ = state.cursor;
    shapeChanged_ = true;
  }
  if (!cursorShown_) {
    out_ += "\x1b[?25h";
    cursorShown_ = true;
  }
}

void TerminalDisplay::present(const ScreenState& state) {
  lastCells_ = &state.cells;
  lastRow_ = state.cursorRow;
  lastColumn_ = state.cursorColumn;
  lastShape_ = state.cursor;
  if (redrawAll_.exchange(false)) known_ = false;
  if (port_.resizedSinceAsked()) known_ = false;
  if (!known_) {
    startAfresh();
  } else {
    sendPendingScroll();
  }
  for (int row = 1; row <= rows_; ++row) drawRow(state.cells[static_cast<std::size_t>(row - 1)], row);
  placeCursor(state);
  prepareHandBack(std::clamp(state.cursorRow, 1, rows_),
                  std::clamp(std::min(state.cursorColumn, screenColumns), 1, columns_));
  send();
}

void TerminalDisplay::redraw() {
  if (lastCells_ == nullptr) return;
  known_ = false;
  present({*lastCells_, lastRow_, lastColumn_, lastShape_});
}

void TerminalDisplay::prepareHandBack(int row, int column) {
  std::string bytes = "\x18\x1b[0m\x1b[r\x1b[?7h";  // CAN ends a sequence cut short
  if (shapeChanged_) bytes += "\x1b[0 q";
  bytes += "\x1b[?25h\x1b[";
  appendNumber(bytes, row);
  bytes += ';';
  appendNumber(bytes, column);
  bytes += 'H';
  const int copy = 1 - handBackCopy_.load();
  auto& target = handBackBytes_[static_cast<std::size_t>(copy)];
  const std::size_t size = std::min(bytes.size(), target.size());
  std::memcpy(target.data(), bytes.data(), size);
  handBackSize_[static_cast<std::size_t>(copy)] = size;
  handBackCopy_.store(copy);
}

void TerminalDisplay::handBack() noexcept {
  const auto copy = static_cast<std::size_t>(handBackCopy_.load());
  if (handBackSize_[copy] > 0) port_.write(handBackBytes_[copy].data(), handBackSize_[copy]);
  redrawAll_.store(true);
}

}  // namespace canopex
