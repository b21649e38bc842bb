/*
 * Edits one input line in place on the screen. Typed characters gather in a small buffer and enter
 * the text as a group, while other keys first empty that buffer and then act on the text and the
 * cursor index. Each change to the text redraws from the first altered character. Screen positions
 * are computed from where the line started, so that start row has to be corrected for scrolling
 * before it is used.
 */
#include "console/input/line_editor.h"

#include <algorithm>
#include <utility>

#include "console/keys/break_key.h"
#include "runtime/run_time_error.h"

namespace canopex::console {

namespace {

// ASCII only: any other byte, accented letters included, separates words.
bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr std::size_t tabWidth = 8;

}  // namespace

LineEditor::LineEditor(ConsoleScreen& screen, KeyReader& keys, ByteSink& output)
    : screen_(screen), keys_(keys), output_(output) {}

std::string LineEditor::readLine() {
  text_.clear();
  index_ = 0;
  insertMode_ = false;
  typed_.clear();
  if (screen_.cursorColumn() == pendingColumn) {
    // The prompt filled its row: typing starts at column 1 of the next one.
    screen_.writeChar(' ');
    // The space has made the pending move, perhaps with a scroll, so the row is read back from the
    // screen.
    screen_.setCursor(screen_.cursorRow(), 1);
  }
  startRow_ = screen_.cursorRow();
  startColumn_ = screen_.cursorColumn();
  scrollsSeen_ = screen_.scrollCount();
  keys_.startLine(screen_);

  for (;;) {
    // While more keys are queued, drawing is put off so that a burst is written as one group; with
    // none queued, the group is shown before the wait.
    const bool waiting = keys_.keyWaiting();
    if (!waiting) writeTyped();
    const EditorKey key = nextKey(waiting);
    if (key.function == EditorFunction::Type) {
      if (typed_.size() == typingGroupSize) writeTyped();
      typed_.push_back(static_cast<char>(key.character));
      continue;
    }
    // The buffer must reach the text first, because the key acts on the text length and the index.
    writeTyped();
    if (act(key)) return text_;
  }
}

EditorKey LineEditor::nextKey(bool keyWaiting) {
  output_.flush();
  if (!keyWaiting) {
    screen_.setCursorShape(insertMode_ ? CursorShape::HalfBlock : CursorShape::Underline);
    screen_.present();
  }
  try {
    const EditorKey key = keys_.nextLineKey();
    screen_.setCursorShape(CursorShape::Hidden);
    return key;
  } catch (const EndOfInput&) {
    // The one place where the end of the input inside a line is decided.
    screen_.setCursorShape(CursorShape::Hidden);
    if (!keys_.endOfInputIsAnError()) throw;
    // What was typed before the end is echoed like the rest.
    writeTyped();
    runtime::raiseRunTimeError(runtime::error::InputPastEndOfFile);
  }
}

bool LineEditor::act(EditorKey key) {
  using F = EditorFunction;
  if (endsInsertMode(key.function)) insertMode_ = false;
  const std::size_t length = text_.size();
  switch (key.function) {
    case F::Accept: {
      // Visiting the end makes any wrap or scroll that a full last row still needs; the cursor
      // then returns to where it was.
      const std::size_t at = index_;
      placeCursorAt(length);
      placeCursorAt(at);
      return true;
    }
    case F::Backspace:
      if (index_ > 0) {
        --index_;
        eraseRange(index_, 1);
      } else if (length > 0) {
        // At the start of the line the first character goes instead, as with Delete.
        eraseRange(0, 1);
      }
      break;
    case F::Delete:
      if (index_ < length) eraseRange(index_, 1);
      break;
    case F::EraseAll:
      // Set before erasing, because the redraw finishes by placing the cursor at the index.
      index_ = 0;
      eraseRange(0, length);
      break;
    case F::EraseToEnd:
      eraseRange(index_, length - index_);
      break;
    case F::Left:
      if (index_ > 0) placeCursorAt(--index_);
      break;
    case F::Right:
      if (index_ < length) {
        placeCursorAt(++index_);
      } else {
        typeGroup(" ");
      }
      break;
    case F::Home:
      index_ = 0;
      placeCursorAt(index_);
      break;
    case F::End:
      index_ = length;
      placeCursorAt(index_);
      break;
    // Skips separators, then the word before them: in "10, 25" the index goes from 6 to 4, then to
    // 0.
    case F::WordLeft:
      while (index_ > 0 && !isWordCharacter(text_[index_ - 1])) --index_;
      while (index_ > 0 && isWordCharacter(text_[index_ - 1])) --index_;
      placeCursorAt(index_);
      break;
    case F::WordRight:
      while (index_ < length && isWordCharacter(text_[index_])) ++index_;
      while (index_ < length && !isWordCharacter(text_[index_])) ++index_;
      placeCursorAt(index_);
      break;
    case F::Tab:
      // Stops count from the start of the text, not the screen column: index 3 gives 5 spaces,
      // index 8 gives 8.
      typeGroup(std::string(tabWidth - index_ % tabWidth, ' '));
      break;
    case F::ToggleInsert:
      insertMode_ = !insertMode_;
      break;
    case F::ToggleKeyLabels:
      screen_.setKeyLabelsShown(!screen_.keyLabelsShown());
      break;
    case F::Break:
      placeCursorAt(length);
      throw BreakKeyPressed();
    case F::Bell:
      screen_.bell();
      break;
    case F::Nothing:
    case F::Type:
    case F::Discard:
      break;
  }
  return false;
}

void LineEditor::writeTyped() {
  if (typed_.empty()) return;
  // Emptied before the group is typed, so a group refused for length is dropped, not retried.
  typeGroup(std::exchange(typed_, {}));
}

void LineEditor::typeGroup(std::string group) {
  const std::size_t oldLength = text_.size();
  const std::size_t newLength =
      insertMode_ ? oldLength + group.size() : std::max(oldLength, index_ + group.size());
  // A group that does not fit is refused whole, leaving text and index as they were.
  if (newLength > maxLineLength) {
    screen_.bell();
    return;
  }
  if (insertMode_) {
    text_.insert(index_, group);
  } else {
    // Overwrites what remains and appends the rest: 3 characters at index 4 of a 5-character text
    // replace 1 and give length 7.
    text_.replace(index_, std::min(group.size(), oldLength - index_), group);
  }
  const std::size_t from = index_;
  index_ += group.size();
  redraw(from, oldLength);
}

void LineEditor::eraseRange(std::size_t from, std::size_t count) {
  const std::size_t oldLength = text_.size();
  text_.erase(from, count);
  redraw(from, oldLength);
}

void LineEditor::redraw(std::size_t from, std::size_t oldLength) {
  followScrolling();
  // Runs to the longer of both lengths so that leftover cells are blanked: erasing 1 of 6
  // characters at index 2 rewrites indexes 2 to 5, the last as a space.
  const std::size_t end = std::max(text_.size(), oldLength);
  if (from < end) {
    const Position start = positionOf(from);
    // The row may not exist yet at the bottom of the window, so the cursor waits behind the
    // previous row and the write wraps or scrolls.
    if (from > 0 && start.column == 1) {
      screen_.setCursor(start.row - 1, pendingColumn);  // the write makes the move
    } else {
      screen_.setCursor(start.row, start.column);
    }
    for (std::size_t i = from; i < end; ++i) {
      screen_.writeChar(i < text_.size() ? static_cast<std::uint8_t>(text_[i]) : ' ');
    }
  }
  placeCursorAt(index_);
}

void LineEditor::placeCursorAt(std::size_t index) {
  followScrolling();
  const Position at = positionOf(index);
  if (index > 0 && at.column == 1) {
    // Resting behind column 80: the pending move is made by writing the
    // character under the cursor, and the cursor steps back onto it.
    screen_.setCursor(at.row - 1, pendingColumn);
    screen_.writeChar(index < text_.size() ? static_cast<std::uint8_t>(text_[index]) : ' ');
    // The write moved the cursor on and may have scrolled, so only the screen knows the right row.
    screen_.setCursor(screen_.cursorRow(), 1);
    followScrolling();
    return;
  }
  screen_.setCursor(at.row, at.column);
}

// Counts cells from column 1 of the start row: with start column 3, index 78 falls on column 1 of
// the next row.
LineEditor::Position LineEditor::positionOf(std::size_t index) const {
  const long linear = static_cast<long>(startColumn_ - 1) + static_cast<long>(index);
  return {startRow_ + static_cast<int>(linear / screenColumns),
          static_cast<int>(linear % screenColumns) + 1};
}

// The scroll count is cumulative, so only the difference since the last look moves the start row
// up; two new scrolls turn row 24 into 22.
void LineEditor::followScrolling() {
  const long scrolls = screen_.scrollCount();
  startRow_ -= static_cast<int>(scrolls - scrollsSeen_);
  scrollsSeen_ = scrolls;
}

}  // namespace canopex::console
