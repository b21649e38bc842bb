#include "terminal/terminal_display.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace canopex::terminal {
namespace {

// Cells that gap two changed runs of a row and are cheaper to send again than
// a cursor move over them.
constexpr int cheapGap = 3;
// The same for a gap of ASCII in the default colours, one byte a cell: about
// the length of a cursor address.
constexpr int cheapAsciiGap = 7;

// 0 and 255 show as a blank: they count as one.
std::uint8_t shownCharacter(std::uint8_t character) {
  return character == 0 || character == 255 ? ' ' : character;
}

console::Cell shownCell(console::Cell cell) {
  return {shownCharacter(cell.character), cell.attribute};
}

bool isBlank(console::Cell cell) {
  return shownCharacter(cell.character) == ' ' && cell.attribute == console::normalAttribute;
}

// Printable ASCII: sent as the byte itself, and shown as it is.
bool isAscii(console::Cell cell) { return cell.character >= 32 && cell.character < 127; }

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

// The PC's colour order (blue, green, cyan, red, ...) in the terminal's
// (red, green, yellow, blue, ...).
constexpr int terminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int textRows = console::screenRows - 1;  // the text window, rows 1 to 24

// At most this much drawing is held back by presents that may wait.
constexpr std::size_t heldBackBytes = 32 * 1024;

bool fits(TerminalSize size) {
  return size.rows >= console::screenRows && size.columns >= console::screenColumns;
}

// Four cells as one word: each cell a 16-bit lane, its character in the low
// byte and its attribute in the high one (the little-endian layout of every
// machine the program is built for).
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t lanes = 0x0001000100010001;
constexpr std::uint64_t normalAttributes = (std::uint64_t{console::normalAttribute} << 8) * lanes;
constexpr std::uint64_t blankCells = normalAttributes | (std::uint64_t{' '} * lanes);

std::uint64_t cellWord(const console::CellRow& row, int column) {
  std::uint64_t word;
  std::memcpy(&word, &row[static_cast<std::size_t>(column)], sizeof word);
  return word;
}

// The characters of the cells before `end` (a multiple of 8) into `text`, and
// in `spaceQuads` bit n set when columns 4n to 4n + 3 hold spaces; true when
// every one of those cells is printable ASCII in the default colours (then a
// blank is a space, and a cell one byte).
#if defined(__SSE2__)
bool packPlainCells(const console::CellRow& row, int end, char* text, std::uint32_t& spaceQuads) {
  // Eight cells at a time: the characters are the low bytes of 16-bit lanes.
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const __m128i normal = _mm_set1_epi16(console::normalAttribute);
  const __m128i belowSpace = _mm_set1_epi16(32);
  const __m128i pastTilde = _mm_set1_epi16(126);
  const __m128i spaces = _mm_set1_epi8(' ');
  __m128i notPlain = _mm_setzero_si128();
  std::uint32_t quads = 0;
  for (int column = 0; column < end; column += 8) {
    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.data() + column));
    const __m128i characters = _mm_and_si128(cells, lowBytes);
    notPlain = _mm_or_si128(notPlain, _mm_xor_si128(_mm_srli_epi16(cells, 8), normal));
    notPlain = _mm_or_si128(notPlain, _mm_cmplt_epi16(characters, belowSpace));
    notPlain = _mm_or_si128(notPlain, _mm_cmpgt_epi16(characters, pastTilde));
    const __m128i packed = _mm_packus_epi16(characters, characters);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(text + column), packed);
    const auto isSpace = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, spaces)));
    quads |= static_cast<std::uint32_t>((isSpace & 0x0F) == 0x0F) << (column / 4);
    quads |= static_cast<std::uint32_t>((isSpace & 0xF0) == 0xF0) << (column / 4 + 1);
  }
  spaceQuads = quads;
  // Any bit set in a lane marks a cell that is not plain.
  return _mm_movemask_epi8(_mm_cmpeq_epi8(notPlain, _mm_setzero_si128())) == 0xFFFF;
}
#else
constexpr std::uint64_t characterBytes = 0x00FF * lanes;
constexpr std::uint64_t laneTops = 0x8000 * lanes;

// Not zero when a cell is not printable ASCII (32 to 126) in the default colours.
std::uint64_t notPlainCells(std::uint64_t cells) {
  const std::uint64_t characters = cells & characterBytes;
  const std::uint64_t fromSpace = characters + (0x8000 - 32) * lanes;   // the lane's top bit: >= 32
  const std::uint64_t fromDelete = characters + (0x8000 - 127) * lanes;  // the lane's top bit: >= 127
  return ((cells & ~characterBytes) ^ normalAttributes) | ((~fromSpace | fromDelete) & laneTops);
}

// The four characters, in order, in the word's low four bytes.
std::uint64_t packCharacters(std::uint64_t cells) {
  std::uint64_t packed = cells & characterBytes;
  packed = (packed | (packed >> 8)) & 0x0000FFFF0000FFFF;
  return (packed | (packed >> 16)) & 0xFFFFFFFF;
}

bool packPlainCells(const console::CellRow& row, int end, char* text, std::uint32_t& spaceQuads) {
  // Four cells at a time, in a 64-bit word.
  std::uint64_t notPlain = 0;
  std::uint32_t quads = 0;
  for (int column = 0; column < end; column += 4) {
    const std::uint64_t cells = cellWord(row, column);
    notPlain |= notPlainCells(cells);
    const auto characters = static_cast<std::uint32_t>(packCharacters(cells));
    std::memcpy(text + column, &characters, sizeof characters);
    quads |= static_cast<std::uint32_t>(characters == 0x20202020) << (column / 4);
  }
  spaceQuads = quads;
  return notPlain == 0;
}
#endif

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalPort& port, GlyphEncoding encoding, TerminalSequences sequences)
    : port_(port), encoding_(encoding), sequences_(std::move(sequences)) {
  out_.reserve(8192);
}

std::string TerminalDisplay::noticeText(TerminalSize size) {
  const std::string needed =
      std::to_string(console::screenColumns) + " x " + std::to_string(console::screenRows);
  const std::string has = std::to_string(size.columns) + " x " + std::to_string(size.rows);
  std::string text = "CANOPEX needs a window of " + needed + " (this one is " + has + ")";
  if (static_cast<int>(text.size()) > size.columns) {
    auto compact = [](std::string s) {
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      return s;
    };
    text = "Need " + compact(needed) + ", have " + compact(has);
  }
  if (static_cast<int>(text.size()) > size.columns) text.resize(static_cast<std::size_t>(std::max(size.columns, 0)));
  return text;
}

void TerminalDisplay::send() {
  if (out_.empty()) return;
  port_.write(out_.data(), out_.size());
  out_.clear();
}

void TerminalDisplay::bell() {
  // Keys typed ahead change the cells without a present: show them before the bell.
  if (lastCells_) present({*lastCells_, lastRow_, lastColumn_, console::CursorShape::Hidden});
  port_.write("\a", 1);
}

void TerminalDisplay::resetModes() {
  // Cursor off, default colours, the whole screen scrolls, line wrap on (a
  // terminal may take text much slower without it: only a run that reaches
  // the last column turns it off).
  cursorShown_ = true;
  hideCursorForDrawing();
  out_ += "\x1b[0m";
  attribute_ = console::normalAttribute;
  if (sequences_.scrollRegion && terminalRows_ > 1) sequences_.scrollRegion(out_, 1, terminalRows_);
  out_ += sequences_.wrapOn;
  wrapOff_ = false;
  cursorRow_ = cursorColumn_ = 0;  // setting the region homes the cursor on most terminals
}

void TerminalDisplay::takeScreen(bool clearFirst) {
  resetModes();
  shape_ = console::CursorShape::Hidden;  // the shape may have been given back: send it again
  pendingScrolls_ = 0;
  scrolledThisPresent_ = 0;
  grid_.fill(ShownRow{});
  gridTop_ = 0;
  if (clearFirst) {
    // What the terminal showed before the program, unknown to it: the
    // terminal's own clear (which keeps it in the scrollback where the
    // terminal does so).
    out_ += sequences_.clear;
    cursorRow_ = cursorColumn_ = 1;
    return;
  }
  // In place: each row erased and drawn again, nothing pushed into the scrollback.
  for (int row = 1; row <= console::screenRows; ++row) {
    moveTo(row, 1);
    out_ += sequences_.eraseToLineEnd;
  }
  if (terminalRows_ > console::screenRows) {
    moveTo(console::screenRows + 1, 1);
    out_ += sequences_.eraseBelow;
  }
}

void TerminalDisplay::showNotice(TerminalSize size) {
  if (shown_ == Shown::Notice && noticeSize_.rows == size.rows && noticeSize_.columns == size.columns) return;
  terminalRows_ = size.rows;
  terminalColumns_ = size.columns;
  resetModes();
  for (int row = 1; row <= size.rows; ++row) {
    moveTo(row, 1);
    out_ += sequences_.eraseToLineEnd;
  }
  moveTo(1, 1);
  const std::string notice = noticeText(size);
  const bool reachesLastColumn = static_cast<int>(notice.size()) >= size.columns;
  if (reachesLastColumn) out_ += sequences_.wrapOff;
  out_ += notice;
  if (reachesLastColumn) out_ += sequences_.wrapOn;
  cursorRow_ = cursorColumn_ = 0;
  shown_ = Shown::Notice;
  noticeSize_ = size;
  pendingScrolls_ = 0;
  prepareHandBack(std::min(2, size.rows), 1);
  send();
}

bool TerminalDisplay::waitUntilLargeEnough() {
  for (;;) {
    const TerminalSize size = port_.size();
    if (fits(size)) {
      terminalRows_ = size.rows;
      terminalColumns_ = size.columns;
      return true;
    }
    showNotice(size);
    if (!waitForFit_ || waiting_) return false;
    waiting_ = true;
    const bool waited = waitForFit_();
    waiting_ = false;
    if (!waited) return false;
    port_.resizedSinceAsked();  // the screen is drawn whole anyway
  }
}

void TerminalDisplay::hideCursorForDrawing() {
  if (cursorShown_) {
    out_ += sequences_.hideCursor;
    cursorShown_ = false;
  }
}

void TerminalDisplay::moveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (column == 1 && cursorRow_ > 0 && (row == cursorRow_ || row == cursorRow_ + 1)) {
    // The next row's start as text reaches it: CR, LF. A line feed on the
    // terminal's last row would scroll, so that one is never a move.
    if (row == cursorRow_ + 1 && cursorRow_ >= terminalRows_) {
      appendCursorAddress(row, column);
    } else {
      if (cursorColumn_ != 1) out_ += '\r';
      if (row != cursorRow_) out_ += '\n';
    }
  } else {
    appendCursorAddress(row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalDisplay::appendCursorAddress(int row, int column) {
  // The same few addresses come again and again (a row's start after the
  // scrolls); each is spelt once.
  CursorAddress& address = addresses_[static_cast<std::size_t>(row * 3 + column) % addresses_.size()];
  if (address.row != row || address.column != column) {
    address.bytes.clear();
    sequences_.cursorTo(address.bytes, row, column);
    address.row = row;
    address.column = column;
  }
  out_ += address.bytes;
}

bool TerminalDisplay::reachesRowStartCheaply(int row) const {
  return cursorRow_ > 0 && (row == cursorRow_ || (row == cursorRow_ + 1 && cursorRow_ < terminalRows_));
}

void TerminalDisplay::setAttribute(std::uint8_t attribute) {
  if (attribute_ == attribute) return;
  attribute_ = attribute;
  if (attribute == console::normalAttribute) {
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
  if (shown_ != Shown::Screen) return;  // the next present draws everything
  if (top == 1 && bottom == textRows) {
    ++pendingScrolls_;  // sent, and applied to the copy, at the next present
    return;
  }
  // Another window: its rows are drawn again.
  sendPendingScroll();
  for (int row = std::max(top, 1); row <= std::min(bottom, console::screenRows); ++row)
    shownRow(row).known = false;
}

void TerminalDisplay::screenCleared(const console::ScreenState& before) {
  if (shown_ != Shown::Screen) return;
  present(before);  // whatever is not yet shown reaches the terminal first
  if (shown_ != Shown::Screen) return;
  int used = textRows;
  while (used > 0 && shownRow(used).usedTo == 0) --used;
  pendingScrolls_ += used;  // the rows in use scroll up into the scrollback
}

void TerminalDisplay::sendPendingScroll() {
  if (pendingScrolls_ == 0) return;
  const int count = std::min(pendingScrolls_, console::screenRows);
  pendingScrolls_ = 0;
  hideCursorForDrawing();
  setAttribute(console::normalAttribute);  // new lines take the current background
  // Row 25 would move up into the text window and stay on the screen: it is
  // erased first, so that the row it reaches comes in blank.
  if (ShownRow& last = shownRow(console::screenRows);
      count < console::screenRows && last.known && last.usedTo > 0) {
    moveTo(console::screenRows, 1);
    out_ += sequences_.eraseToLineEnd;
    last.usedTo = 0;
  }
  // A line feed on the bottom row of the whole screen scrolls it, and the
  // top row goes into the scrollback.
  moveTo(terminalRows_, 1);
  out_.append(static_cast<std::size_t>(count), '\n');
  cursorRow_ = terminalRows_;
  cursorColumn_ = 1;
  // The copy's ring turns once for all of them; what comes in below is blank
  // (the rows under row 25, or the new rows of a 25-row terminal).
  gridTop_ = (gridTop_ + static_cast<std::size_t>(count)) % grid_.size();
  for (int row = console::screenRows - count + 1; row <= console::screenRows; ++row) {
    ShownRow& shown = shownRow(row);
    shown.known = true;
    shown.usedTo = 0;
  }
  scrolledThisPresent_ += count;
}

void TerminalDisplay::drawRun(const console::CellRow& row, int rowNumber, int first, int last) {
  hideCursorForDrawing();
  moveTo(rowNumber, first + 1);
  console::CellRow& shown = shownRow(rowNumber).cells;
  // Without line wrap a cell in the last column does not move the cursor on
  // to the next row (on terminals that would at once). Wrap stays as the last
  // run needed it, so rows of full width one after another turn it off once.
  const bool reachesLastColumn = last + 1 >= terminalColumns_;
  if (reachesLastColumn != wrapOff_) {
    out_ += reachesLastColumn ? sequences_.wrapOff : sequences_.wrapOn;
    wrapOff_ = reachesLastColumn;
  }
  for (int column = first; column <= last;) {
    const console::Cell cell = shownCell(row[static_cast<std::size_t>(column)]);
    if (cell.attribute != attribute_) setAttribute(cell.attribute);
    if (!isAscii(row[static_cast<std::size_t>(column)])) {  // 0 and 255 too: sent as a blank
      appendGlyph(out_, cell.character, encoding_);
      shown[static_cast<std::size_t>(column)] = cell;
      ++column;
      continue;
    }
    // A span of ASCII in one attribute goes as it is (the same in every encoding).
    int end = column + 1;
    while (end <= last && isAscii(row[static_cast<std::size_t>(end)]) &&
           row[static_cast<std::size_t>(end)].attribute == cell.attribute) {
      ++end;
    }
    const std::size_t at = out_.size();
    out_.resize(at + static_cast<std::size_t>(end - column));
    for (int spanned = column; spanned < end; ++spanned) {
      out_[at + static_cast<std::size_t>(spanned - column)] =
          static_cast<char>(row[static_cast<std::size_t>(spanned)].character);
    }
    std::copy(row.begin() + column, row.begin() + end, shown.begin() + column);
    column = end;
  }
  // The cursor stays on the terminal's last column: where, is not counted on.
  cursorColumn_ = reachesLastColumn ? 0 : last + 2;
}

void TerminalDisplay::drawRow(const console::CellRow& row, int rowNumber) {
  ShownRow& shown = shownRow(rowNumber);
  // Most rows are as shown (those that scrolled): one comparison of the whole row.
  if (shown.known && std::memcmp(shown.cells.data(), row.data(), sizeof row) == 0) return;
  if (!shown.known) {
    // Drawn whole: every cell that is not blank, and the tail erased.
    shown.cells.fill(console::Cell{'\0', 0});
    shown.known = true;
    shown.usedTo = console::screenColumns;
  }
  auto same = [&](int column) {
    return shown.cells[static_cast<std::size_t>(column)] == shownCell(row[static_cast<std::size_t>(column)]);
  };
  int blankFrom = console::screenColumns;
  static constexpr std::array<console::Cell, 8> blanks{};
  while (blankFrom >= 8 && std::memcmp(&row[static_cast<std::size_t>(blankFrom - 8)], blanks.data(), sizeof blanks) == 0) {
    blankFrom -= 8;
  }
  while (blankFrom > 0 && isBlank(row[static_cast<std::size_t>(blankFrom - 1)])) --blankFrom;

  int column = 0;
  bool firstRun = true;
  while (column < blankFrom) {
    if (same(column)) {
      ++column;
      continue;
    }
    int last = column;
    bool asciiGap = true;
    for (int next = column + 1; next < blankFrom; ++next) {
      if (!same(next)) {
        last = next;
        asciiGap = true;
        continue;
      }
      const console::Cell cell = row[static_cast<std::size_t>(next)];
      asciiGap = asciiGap && isAscii(cell) && cell.attribute == console::normalAttribute;
      if (next - last > (asciiGap ? cheapAsciiGap : cheapGap)) break;
    }
    // A few unchanged cells at the start of the row are cheaper to send again
    // after a CR LF than a cursor address past them.
    int first = column;
    if (firstRun && first > 0 && first <= cheapGap + 1 && reachesRowStartCheaply(rowNumber) &&
        std::all_of(row.begin(), row.begin() + first, [&](console::Cell cell) {
          const console::Cell shownAs = shownCell(cell);
          return shownAs.character >= 32 && shownAs.character < 127 && shownAs.attribute == attribute_;
        })) {
      first = 0;
    }
    drawRun(row, rowNumber, first, last);
    column = last + 1;
    firstRun = false;
  }

  // A blank tail is erased to the end of the line when the terminal shows
  // anything else there.
  for (int first = blankFrom; first < shown.usedTo; ++first) {
    if (same(first)) continue;
    hideCursorForDrawing();
    moveTo(rowNumber, first + 1);
    setAttribute(console::normalAttribute);
    out_ += sequences_.eraseToLineEnd;
    std::fill(shown.cells.begin() + first, shown.cells.end(), console::Cell{});
    break;
  }
  shown.usedTo = blankFrom;  // the row is now shown as it is
}

void TerminalDisplay::drawOnBlankRow(const console::CellRow& row, int rowNumber) {
  int blocksFrom = console::screenColumns;  // exact blanks from here on
  while (blocksFrom >= 8 && cellWord(row, blocksFrom - 8) == blankCells &&
         cellWord(row, blocksFrom - 4) == blankCells) {
    blocksFrom -= 8;
  }
  if (blocksFrom == 0) return;  // still blank: the copy's cells stay unused

  char text[console::screenColumns];
  std::uint32_t spaceQuads = 0;  // bit n: columns 4n to 4n + 3 hold spaces
  const bool plain = packPlainCells(row, blocksFrom, text, spaceQuads);
  if (!plain) {
    // Glyphs, colours or blanks of their own: the cell diff against a blank row.
    shownRow(rowNumber).cells.fill(console::Cell{});
    drawRow(row, rowNumber);
    return;
  }
  int first = 0, last = blocksFrom - 1;
  while (last >= 0 && text[last] == ' ') --last;
  if (last < 0) return;  // spaces only
  while (text[first] == ' ') ++first;

  ShownRow& shown = shownRow(rowNumber);
  std::memcpy(shown.cells.data(), row.data(), sizeof row);  // as it is up to blocksFrom, blanks after
  shown.usedTo = last + 1;

  // The runs the cell diff would find against a blank row: text, with the
  // gaps of blanks cheaper to send than a cursor move over them. A gap too
  // long to send holds four spaces from a column that is a multiple of 4.
  const int firstQuad = (first + 3) / 4, endQuad = last / 4;  // those between first and last
  const bool longGap = endQuad > firstQuad && (spaceQuads >> firstQuad & ((1u << (endQuad - firstQuad)) - 1)) != 0;
  bool firstRun = true;
  for (int from = first; from <= last;) {
    int to = last;
    if (longGap) {
      to = from;
      for (int next = from + 1; next <= last && next - to <= cheapAsciiGap + 1; ++next) {
        if (text[next] != ' ') to = next;
      }
    }
    const int runEnd = to;
    // A few spaces at the start of the row are cheaper to send again after
    // a CR LF than a cursor address past them.
    if (firstRun && from > 0 && from <= cheapGap + 1 && reachesRowStartCheaply(rowNumber) &&
        attribute_ == console::normalAttribute) {
      from = 0;
    }
    hideCursorForDrawing();
    moveTo(rowNumber, from + 1);
    const bool reachesLastColumn = runEnd + 1 >= terminalColumns_;
    if (reachesLastColumn != wrapOff_) {
      out_ += reachesLastColumn ? sequences_.wrapOff : sequences_.wrapOn;
      wrapOff_ = reachesLastColumn;
    }
    setAttribute(console::normalAttribute);
    out_.append(text + from, static_cast<std::size_t>(runEnd - from + 1));
    cursorColumn_ = reachesLastColumn ? 0 : runEnd + 2;
    firstRun = false;
    from = runEnd + 1;
    while (from <= last && text[from] == ' ') ++from;
  }
}

void TerminalDisplay::placeCursor(const console::ScreenState& state) {
  if (state.cursor == console::CursorShape::Hidden) {
    hideCursorForDrawing();
    return;
  }
  const int row = std::clamp(state.cursorRow, 1, console::screenRows);
  const int column = std::clamp(state.cursorColumn, 1, console::screenColumns);
  moveTo(row, column);
  if (shape_ != state.cursor) {
    out_ += state.cursor == console::CursorShape::Underline ? sequences_.underlineCursor
                                                            : sequences_.blockCursor;
    shape_ = state.cursor;
    shapeChanged_ = true;
  }
  if (!cursorShown_) {
    out_ += sequences_.showCursor;
    cursorShown_ = true;
  }
}

void TerminalDisplay::present(const console::ScreenState& state) {
  lastCells_ = state.cells;
  lastRow_ = state.cursorRow;
  lastColumn_ = state.cursorColumn;
  lastShape_ = state.cursor;
  // Both asked, so that each notice is taken.
  const bool redrawAsked = redrawAll_.exchange(false);
  const bool resized = port_.resizedSinceAsked();
  const bool stale = redrawAsked || resized;
  if (stale && shown_ == Shown::Screen) shown_ = Shown::Stale;
  if (stale && shown_ == Shown::Notice) noticeSize_ = {0, 0};  // drawn again too
  // The size changes only with word of a resize: otherwise it is not asked.
  if ((stale || shown_ != Shown::Screen) && !waitUntilLargeEnough()) return;
  if (shown_ == Shown::Screen) {
    sendPendingScroll();
  } else {
    takeScreen(shown_ == Shown::Nothing);
    shown_ = Shown::Screen;
  }
  // Rows that came in blank are drawn from their text; the others only where
  // they may have changed in place: from the first row the screen changed,
  // and the row the scrolls moved row 25 into (row 25 itself came in blank).
  const int inPlaceFrom =
      std::min(state.changedFromRow, console::screenRows - scrolledThisPresent_);
  scrolledThisPresent_ = 0;
  for (int row = 1; row <= console::screenRows; ++row) {
    const console::CellRow& cells = state.cells[static_cast<std::size_t>(row - 1)];
    const ShownRow& shown = shownRow(row);
    if (shown.known && shown.usedTo == 0) {
      drawOnBlankRow(cells, row);
    } else if (row >= inPlaceFrom || !shown.known) {
      drawRow(cells, row);
    }
  }
  // Bytes held back go out with the next present that is not, or once there
  // are many: a long report reaches the terminal in large writes.
  if (state.deferrable && out_.size() < heldBackBytes) return;
  placeCursor(state);
  prepareHandBack(std::clamp(state.cursorRow, 1, console::screenRows),
                  std::clamp(state.cursorColumn, 1, console::screenColumns));
  send();
}

void TerminalDisplay::redraw() {
  if (!lastCells_) return;
  if (shown_ == Shown::Screen) shown_ = Shown::Stale;
  if (shown_ == Shown::Notice) noticeSize_ = {0, 0};
  present({*lastCells_, lastRow_, lastColumn_, lastShape_});
}

void TerminalDisplay::prepareHandBack(int row, int column) {
  std::string bytes = "\x18\x1b[0m";  // CAN ends a sequence cut short
  if (sequences_.scrollRegion && terminalRows_ > 1) sequences_.scrollRegion(bytes, 1, terminalRows_);
  bytes += sequences_.wrapOn;
  if (shapeChanged_) bytes += sequences_.defaultCursor;
  bytes += sequences_.showCursor;
  sequences_.cursorTo(bytes, row, column);
  const int copy = 1 - handBackCopy_.load();
  auto& target = handBackBytes_[static_cast<std::size_t>(copy)];
  const std::size_t size = std::min(bytes.size(), target.size());
  std::memcpy(target.data(), bytes.data(), size);
  handBackSize_[static_cast<std::size_t>(copy)] = size;
  handBackCopy_.store(copy);
}

void TerminalDisplay::handBack() noexcept {
  const auto copy = static_cast<std::size_t>(handBackCopy_.load());
  if (handBackSize_[copy] > 0) port_.writeWhenDrained(handBackBytes_[copy].data(), handBackSize_[copy]);
  redrawAll_.store(true);
}

}  // namespace canopex::terminal
