/*
 * Holds one table of scan code runs and answers lookups from a 256-entry index built from it at
 * compile time. A static assertion checks the order of the runs and the agreement of their last
 * two columns, so a bad edit stops the build. The key poll (through isKnownExtendedScanCode) and
 * the line editor (through classifyEditorKey) reach the same entries, so one row settles a key for
 * both.
 */
#include "console/keys/pc_keys.h"

#include <array>

namespace canopex::console {

namespace {

using F = EditorFunction;
// Names for the table's last column, so that a row reads as a word instead of a bare true or
// false.
constexpr bool polled = true, dropped = false;

// The extended keys with their names and what the line editor does with
// them. A key the poll passes on without an editing function rings the bell;
// one the poll drops, the editor drops too.
constexpr ExtendedKeys table[] = {
    {scan::altEsc, scan::altEsc, "Alt+Esc", F::Discard, dropped},
    {scan::ctrl2, scan::ctrl2, "Ctrl+2", F::Bell, polled},
    {scan::altBackspace, scan::altBackspace, "Alt+Backspace", F::Discard, dropped},
    {scan::shiftTab, scan::shiftTab, "Shift+Tab", F::Bell, polled},
    {scan::altQ, scan::altP, "Alt+Q..Alt+P", F::Bell, polled},
    {scan::altLeftBracket, scan::altRightBracket, "Alt+[, Alt+]", F::Discard, dropped},
    {scan::altEnter, scan::altEnter, "Alt+Enter", F::Discard, dropped},
    {scan::altA, scan::altL, "Alt+A..Alt+L", F::Bell, polled},
    {scan::altSemicolon, scan::altBackquote, "Alt+;, Alt+', Alt+`", F::Discard, dropped},
    {scan::altBackslash, scan::altBackslash, "Alt+\\", F::Discard, dropped},
    {scan::altZ, scan::altM, "Alt+Z..Alt+M", F::Bell, polled},
    {scan::altComma, scan::altSlash, "Alt+,, Alt+., Alt+/", F::Discard, dropped},
    {scan::f1, scan::f10, "F1..F10", F::Nothing, polled},
    {scan::home, scan::home, "Home", F::Home, polled},
    {scan::up, scan::up, "Up", F::Bell, polled},
    {scan::pgUp, scan::pgUp, "PgUp", F::Bell, polled},
    {scan::left, scan::left, "Left", F::Left, polled},
    {scan::centre, scan::centre, "keypad 5", F::Discard, dropped},
    {scan::right, scan::right, "Right", F::Right, polled},
    {scan::end, scan::end, "End", F::End, polled},
    {scan::down, scan::down, "Down", F::Bell, polled},
    {scan::pgDn, scan::pgDn, "PgDn", F::Bell, polled},
    {scan::ins, scan::ins, "Ins", F::ToggleInsert, polled},
    {scan::del, scan::del, "Del", F::Delete, polled},
    {scan::shiftF1, scan::shiftF10, "Shift+F1..Shift+F10", F::Bell, polled},
    {scan::ctrlF1, scan::ctrlF10, "Ctrl+F1..Ctrl+F10", F::Bell, polled},
    {scan::altF1, scan::altF10, "Alt+F1..Alt+F10", F::Bell, polled},
    {scan::ctrlPrtSc, scan::ctrlPrtSc, "Ctrl+PrtSc", F::Bell, polled},
    {scan::ctrlLeft, scan::ctrlLeft, "Ctrl+Left", F::WordLeft, polled},
    {scan::ctrlRight, scan::ctrlRight, "Ctrl+Right", F::WordRight, polled},
    {scan::ctrlEnd, scan::ctrlEnd, "Ctrl+End", F::EraseToEnd, polled},
    {scan::ctrlPgDn, scan::ctrlPgDn, "Ctrl+PgDn", F::Bell, polled},
    {scan::ctrlHome, scan::ctrlHome, "Ctrl+Home", F::Bell, polled},
    {scan::alt1, scan::altEquals, "Alt+1..Alt+0, Alt+-, Alt+=", F::Bell, polled},
    {scan::ctrlPgUp, scan::ctrlPgUp, "Ctrl+PgUp", F::Bell, polled},
    {scan::f11, scan::f12, "F11, F12", F::Nothing, polled},
    {scan::shiftF11, scan::shiftF12, "Shift+F11, Shift+F12", F::Bell, polled},
    {scan::ctrlF11, scan::ctrlF12, "Ctrl+F11, Ctrl+F12", F::Bell, polled},
    {scan::altF11, scan::altF12, "Alt+F11, Alt+F12", F::Bell, polled},
    {scan::ctrlUp, scan::ctrlUp, "Ctrl+Up", F::Discard, dropped},
    {scan::ctrlCentre, scan::ctrlCentre, "Ctrl+keypad 5", F::Discard, dropped},
    {scan::ctrlDown, scan::ctrlDown, "Ctrl+Down", F::Discard, dropped},
    {scan::ctrlIns, scan::ctrlIns, "Ctrl+Ins", F::Discard, dropped},
    {scan::ctrlDel, scan::ctrlDel, "Ctrl+Del", F::Discard, dropped},
    {scan::ctrlTab, scan::ctrlTab, "Ctrl+Tab", F::Discard, dropped},
    {scan::altHome, scan::altHome, "Alt+Home", F::Discard, dropped},
    {scan::altUp, scan::altUp, "Alt+Up", F::Discard, dropped},
    {scan::altPgUp, scan::altPgUp, "Alt+PgUp", F::Discard, dropped},
    {scan::altLeft, scan::altLeft, "Alt+Left", F::Discard, dropped},
    {scan::altRight, scan::altRight, "Alt+Right", F::Discard, dropped},
    {scan::altEnd, scan::altEnd, "Alt+End", F::Discard, dropped},
    {scan::altDown, scan::altDown, "Alt+Down", F::Discard, dropped},
    {scan::altPgDn, scan::altPgDn, "Alt+PgDn", F::Discard, dropped},
    {scan::altIns, scan::altIns, "Alt+Ins", F::Discard, dropped},
    {scan::altDel, scan::altDel, "Alt+Del", F::Discard, dropped},
    {scan::altTab, scan::altTab, "Alt+Tab", F::Discard, dropped},
};

constexpr bool wellFormed() {
  // Below every scan code, so a first run starting at 0 would pass too.
  int previous = -1;
  for (const ExtendedKeys& keys : table) {
    // A run must start after the previous one ends and may not be reversed; gaps are allowed.
    // After Alt+Q..Alt+P (16 to 25), Alt+[ at 26 passes, while a run starting at 25 would fail.
    if (keys.first <= previous || keys.last < keys.first) return false;
    // Checked in one direction only: a polled key may still be Discard in the editor, but a
    // dropped key with an editing function is refused.
    if (!keys.polled && keys.editor != F::Discard) return false;
    previous = keys.last;
  }
  return true;
}
static_assert(wellFormed(), "in order, without overlaps, and what the poll drops the editor drops");

// Each scan code's entry in the table, or none.
constexpr std::array<const ExtendedKeys*, 256> byScanCode = [] {
  // The empty braces make every entry nullptr, which is what findExtendedKey then returns for
  // codes without a row, such as 0, 2 or 142.
  std::array<const ExtendedKeys*, 256> entries{};
  for (const ExtendedKeys& keys : table) {
    // The counter is an int because an eight-bit one would wrap to 0 after a run ending at 255 and
    // never finish. All codes of a run point to the same entry, so 59 to 68 each give the F1..F10
    // row.
    for (int code = keys.first; code <= keys.last; ++code) entries[static_cast<std::size_t>(code)] = &keys;
  }
  return entries;
}();

}  // namespace

std::span<const ExtendedKeys> extendedKeyTable() { return table; }

// An eight-bit scan code cannot exceed 255, so the index is in range without a check.
const ExtendedKeys* findExtendedKey(std::uint8_t scanCode) { return byScanCode[scanCode]; }

}  // namespace canopex::console
