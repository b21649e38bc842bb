#pragma once
// layer: console
// Keys for tests: a fixed script of key events, with pauses where the typist
// stops (no key waiting until the next key is asked for). The end of the script
// is the end of input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/keys/key_source.h"
#include "console/keys/pc_keys.h"

namespace canopex::testing_support {

// A script entry: a key, or a pause (nullopt).
using ScriptItem = std::optional<console::KeyEvent>;
inline constexpr ScriptItem pause = std::nullopt;

inline console::KeyEvent ch(std::uint8_t c) { return console::KeyEvent{c, 0}; }
inline console::KeyEvent ext(std::uint8_t scan) { return console::KeyEvent{0, scan}; }

// Common keys as the keyboard gives them.
namespace key {
inline constexpr console::KeyEvent home{0, console::scan::home}, up{0, console::scan::up},
    pgUp{0, console::scan::pgUp}, left{0, console::scan::left}, right{0, console::scan::right},
    end{0, console::scan::end}, down{0, console::scan::down}, pgDn{0, console::scan::pgDn},
    ins{0, console::scan::ins}, del{0, console::scan::del}, ctrlLeft{0, console::scan::ctrlLeft},
    ctrlRight{0, console::scan::ctrlRight}, ctrlEnd{0, console::scan::ctrlEnd},
    ctrlHome{0, console::scan::ctrlHome}, f1{0, console::scan::f1}, f12{0, console::scan::f12},
    enter{console::ascii::carriageReturn, console::scan::enter},
    esc{console::ascii::esc, console::scan::esc},
    backspace{console::ascii::backspace, console::scan::backspace},
    tab{console::ascii::tab, console::scan::tab};
}  // namespace key

class ScriptedKeys : public console::KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<ScriptItem> script) : script_(std::move(script)) {}

  // Typed text as plain key events, one per byte.
  ScriptedKeys& type(std::string_view text) {
    for (const char c : text) script_.emplace_back(ch(static_cast<std::uint8_t>(c)));
    return *this;
  }
  ScriptedKeys& press(console::KeyEvent k) {
    script_.emplace_back(k);
    return *this;
  }
  ScriptedKeys& stop() {
    script_.emplace_back(pause);
    return *this;
  }

  bool keyWaiting() override { return next_ < script_.size() && script_[next_].has_value(); }
  void awaitKey() override {
    skipPause();
    if (next_ >= script_.size()) throw console::EndOfInput();
  }
  console::KeyEvent nextKey() override {
    skipPause();
    if (next_ >= script_.size()) throw console::EndOfInput();
    return *script_[next_++];
  }
  void discardTypeAhead() override {
    while (next_ < script_.size() && script_[next_].has_value()) ++next_;
    ++discards;
  }

  // A break key among the keys typed before the next pause.
  bool takeBreakKey() override {
    ++breakLooks;
    for (std::size_t at = next_; at < script_.size() && script_[at].has_value(); ++at) {
      if (console::isBreakKey(*script_[at])) {
        next_ = at + 1;
        return true;
      }
    }
    return false;
  }

  std::size_t remaining() const { return script_.size() - next_; }
  int breakLooks = 0;
  int discards = 0;

 private:
  void skipPause() {
    while (next_ < script_.size() && !script_[next_].has_value()) ++next_;
  }

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
};

}  // namespace canopex::testing_support
