#pragma once
// layer: runtime
// A small model of a terminal for tests: it interprets what a display writes
// (UTF-8 text, CR, LF, BEL, cursor position, erase in display and line, scroll
// region, scroll up and down, reverse index, colours, cursor style and
// visibility, line wrap) into a grid of cells. Anything else it is sent is
// recorded in `errors`, so a test can tell that no stray control character or
// unknown sequence reached the terminal. It keeps a scrollback as tmux does:
// a row that scrolls off the top of a scroll region spanning the whole screen
// goes into the history, and so do the rows in use when the whole screen is
// erased (which is how redraws that clear the screen fill the history).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace canopex::testing_support {

struct ModelCell {
  char32_t glyph = U' ';
  int foreground = -1;  // -1: the terminal's default colour
  int background = -1;
  bool blink = false;
  friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class TerminalModel {
 public:
  TerminalModel(int rows, int columns) { resize(rows, columns); }

  // A new size; like many terminals, the content does not survive it
  // intact: every cell is left holding a mark the display has to clear.
  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns), ModelCell{U'#'});
    top_ = 1;
    bottom_ = rows;
    row_ = std::min(row_, rows);
    column_ = std::min(column_, columns);
    pendingWrap_ = false;
  }

  void feed(std::string_view bytes) {
    for (char c : bytes) feedByte(static_cast<unsigned char>(c));
  }

  const ModelCell& cell(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorStyle() const { return cursorStyle_; }
  bool autowrap() const { return autowrap_; }
  int regionTop() const { return top_; }
  int regionBottom() const { return bottom_; }
  int bells() const { return bells_; }
  const std::vector<std::string>& errors() const { return errors_; }
  // The scrollback, oldest first, each row as text without trailing blanks.
  const std::vector<std::string>& history() const { return history_; }
  // One row of the screen as text (ASCII glyphs as they are, others as '?'),
  // without trailing blanks.
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
      const char32_t glyph = cell(row, column).glyph;
      text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

 private:
  enum class State { Ground, Escape, Csi };

  ModelCell& at(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
  }
  ModelCell blank() const { return {U' ', -1, background_, false}; }

  void feedByte(unsigned char byte) {
    switch (state_) {
      case State::Ground: ground(byte); break;
      case State::Escape: escape(byte); break;
      case State::Csi: csi(byte); break;
    }
  }

  void ground(unsigned char byte) {
    if (utf8Left_ > 0) {
      if ((byte & 0xC0) != 0x80) {
        errors_.push_back("broken UTF-8");
        utf8Left_ = 0;
      } else {
        utf8_ = (utf8_ << 6) | (byte & 0x3F);
        if (--utf8Left_ == 0) put(utf8_);
        return;
      }
    }
    if (byte == 0x1B) {
      state_ = State::Escape;
    } else if (byte == '\r') {
      column_ = 1;
      pendingWrap_ = false;
    } else if (byte == '\n') {
      lineFeed();
    } else if (byte == 0x07) {
      ++bells_;
    } else if (byte == 0x18) {
      // CAN: cancels a sequence, nothing otherwise
    } else if (byte < 0x20 || byte == 0x7F) {
      errors_.push_back("control character " + std::to_string(byte));
    } else if (byte < 0x80) {
      put(byte);
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      utf8Left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
      utf8_ = byte & (0x3F >> utf8Left_);
    } else {
      errors_.push_back("byte " + std::to_string(byte) + " outside UTF-8");
    }
  }

  void escape(unsigned char byte) {
    state_ = State::Ground;
    if (byte == '[') {
      state_ = State::Csi;
      sequence_.clear();
    } else if (byte == 'M') {
      if (row_ == top_) {
        scrollDown(1);
      } else if (row_ > 1) {
        --row_;
      }
    } else if (byte == 0x18) {
    } else {
      errors_.push_back(std::string("ESC ") + static_cast<char>(byte));
    }
  }

  void csi(unsigned char byte) {
    if (byte == 0x18) {
      state_ = State::Ground;
      return;
    }
    if (byte >= 0x20 && byte <= 0x3F) {
      sequence_ += static_cast<char>(byte);
      return;
    }
    state_ = State::Ground;
    if (byte < 0x40 || byte > 0x7E) {
      errors_.push_back("sequence cut by byte " + std::to_string(byte));
      return;
    }
    perform(static_cast<char>(byte));
  }

  std::vector<int> numbers(std::string_view text) const {
    std::vector<int> values;
    if (text.empty()) return values;
    values.push_back(-1);
    for (char c : text) {
      if (c == ';') {
        values.push_back(-1);
      } else if (c >= '0' && c <= '9') {
        values.back() = (values.back() < 0 ? 0 : values.back() * 10) + (c - '0');
      }
    }
    return values;
  }

  void perform(char final) {
    std::string text = sequence_;
    const bool isPrivate = !text.empty() && text[0] == '?';
    const bool spaced = !text.empty() && text.back() == ' ';
    if (isPrivate) text.erase(0, 1);
    if (spaced) text.pop_back();
    const std::vector<int> p = numbers(text);
    auto arg = [&](std::size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; };
    auto raw = [&](std::size_t i) { return i < p.size() && p[i] >= 0 ? p[i] : 0; };
    const std::string name = "CSI " + sequence_ + final;
    if (isPrivate) {
      const bool set = final == 'h';
      if ((final != 'h' && final != 'l') || p.size() != 1) {
        errors_.push_back(name);
      } else if (p[0] == 25) {
        cursorVisible_ = set;
      } else if (p[0] == 7) {
        autowrap_ = set;
      } else {
        errors_.push_back(name);
      }
      return;
    }
    if (spaced) {
      if (final == 'q') {
        cursorStyle_ = raw(0);
      } else {
        errors_.push_back(name);
      }
      return;
    }
    pendingWrap_ = false;
    switch (final) {
      case 'H':
      case 'f':
        row_ = std::clamp(arg(0, 1), 1, rows_);
        column_ = std::clamp(arg(1, 1), 1, columns_);
        break;
      case 'J': eraseDisplay(raw(0)); break;
      case 'K': eraseLine(row_, raw(0)); break;
      case 'r': {
        const int top = arg(0, 1);
        const int bottom = std::min(arg(1, rows_), rows_);
        if (p.empty() || top < bottom) {
          top_ = p.empty() ? 1 : top;
          bottom_ = p.empty() ? rows_ : bottom;
          row_ = column_ = 1;
        } else {
          errors_.push_back("bad region " + name);
        }
        break;
      }
      case 'S': scrollUp(arg(0, 1)); break;
      case 'T': scrollDown(arg(0, 1)); break;
      case 'm': selectRendition(p); break;
      default: errors_.push_back(name);
    }
  }

  void selectRendition(const std::vector<int>& p) {
    if (p.empty()) {
      foreground_ = background_ = -1;
      blink_ = false;
      return;
    }
    for (int value : p) {
      if (value <= 0) {
        foreground_ = background_ = -1;
        blink_ = false;
      } else if (value == 5) {
        blink_ = true;
      } else if (value >= 30 && value <= 37) {
        foreground_ = value - 30;
      } else if (value >= 90 && value <= 97) {
        foreground_ = value - 90 + 8;
      } else if (value >= 40 && value <= 47) {
        background_ = value - 40;
      } else if (value == 39) {
        foreground_ = -1;
      } else if (value == 49) {
        background_ = -1;
      } else {
        errors_.push_back("SGR " + std::to_string(value));
      }
    }
  }

  void put(char32_t glyph) {
    if (pendingWrap_ && autowrap_) {
      column_ = 1;
      lineFeed();
    }
    pendingWrap_ = false;
    at(row_, column_) = {glyph, foreground_, background_, blink_};
    if (column_ == columns_) {
      pendingWrap_ = autowrap_;
    } else {
      ++column_;
    }
  }

  void lineFeed() {
    pendingWrap_ = false;  // the run's terminal adds no CR: the column stays
    if (row_ == bottom_) {
      scrollUp(1);
    } else if (row_ < rows_) {
      ++row_;
    }
  }

  void scrollUp(int count) {
    for (int i = 0; i < count; ++i) {
      if (top_ == 1 && bottom_ == rows_) history_.push_back(rowText(1));
      for (int row = top_; row < bottom_; ++row) {
        for (int column = 1; column <= columns_; ++column) at(row, column) = at(row + 1, column);
      }
      for (int column = 1; column <= columns_; ++column) at(bottom_, column) = blank();
    }
  }

  void scrollDown(int count) {
    for (int i = 0; i < count; ++i) {
      for (int row = bottom_; row > top_; --row) {
        for (int column = 1; column <= columns_; ++column) at(row, column) = at(row - 1, column);
      }
      for (int column = 1; column <= columns_; ++column) at(top_, column) = blank();
    }
  }

  void eraseLine(int row, int mode) {
    const int first = mode == 0 ? column_ : 1;
    const int last = mode == 1 ? column_ : columns_;
    for (int column = first; column <= last; ++column) at(row, column) = blank();
  }

  // The rows down to the last one in use go into the history.
  void keepScreenInHistory() {
    int used = rows_;
    while (used > 0 && rowText(used).empty()) --used;
    for (int row = 1; row <= used; ++row) history_.push_back(rowText(row));
  }

  void eraseDisplay(int mode) {
    if (mode == 2 || (mode == 0 && row_ == 1 && column_ == 1)) keepScreenInHistory();
    if (mode == 2 || mode == 3) {
      for (int row = 1; row <= rows_; ++row) eraseLine(row, 2);
      return;
    }
    eraseLine(row_, mode);
    if (mode == 0) {
      for (int row = row_ + 1; row <= rows_; ++row) eraseLine(row, 2);
    } else {
      for (int row = 1; row < row_; ++row) eraseLine(row, 2);
    }
  }

  int rows_ = 0, columns_ = 0;
  std::vector<ModelCell> cells_;
  State state_ = State::Ground;
  std::string sequence_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  int row_ = 1, column_ = 1;
  bool pendingWrap_ = false;
  int top_ = 1, bottom_ = 1;
  int foreground_ = -1, background_ = -1;
  bool blink_ = false;
  bool cursorVisible_ = true;
  int cursorStyle_ = 0;
  bool autowrap_ = true;
  int bells_ = 0;
  std::vector<std::string> errors_;
  std::vector<std::string> history_;
};

}  // namespace canopex::testing_support
