#pragma once
// The console's waits told to the page, which says in words what the program
// waits for, and takes a tap on the console for a key only where any key does.
#include <string_view>

#include "console/input_wait.h"

namespace canopex::web {

void tellPageInputWait(console::InputWait wait, std::string_view prompt);

}  // namespace canopex::web
