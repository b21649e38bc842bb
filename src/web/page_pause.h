#pragma once
// The run host's brief pause on the page: the program is suspended and the page
// goes on drawing and taking keys, which stay typed for the program.
#include <chrono>

namespace canopex::web {

inline constexpr std::chrono::milliseconds briefPause{150};

void pauseForPage();

}  // namespace canopex::web
