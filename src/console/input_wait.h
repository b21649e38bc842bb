#pragma once
// What the console is waiting for from the user, told as each wait starts and
// ends, for a page that says it in words beside the screen. Nothing on the
// screen or in the program's bytes depends on whether anyone is told.
#include <functional>
#include <string_view>

namespace canopex::console {

enum class InputWait {
  None = 0,     // the wait has ended: the program runs on
  AnyKey = 1,   // a key wait of the program (the intro, "HIT ANY KEY")
  Line = 2,     // a line input, after its prompt
  EndKey = 3,   // the key wait of the end prompt, after a break or an error
};

// Called with the wait and, for a line input, its prompt ("" otherwise).
using InputWaitNotice = std::function<void(InputWait wait, std::string_view prompt)>;

}  // namespace canopex::console
