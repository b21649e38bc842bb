#pragma once
// Ending the statement in progress when an error is raised: the output channel
// goes back to the screen and any formatted print is dropped. The console layer
// registers what that means for it.
#include <functional>

namespace canopex {

void setStatementAbandonHandler(std::function<void()> handler);
void abandonStatement();

}  // namespace canopex
