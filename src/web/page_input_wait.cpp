/*
 * Hands the wait's number and the prompt's bytes, with their length, to the page.
 */
#include "web/page_input_wait.h"

#include "web/page_bridge.h"

namespace canopex::web {

void tellPageInputWait(console::InputWait wait, std::string_view prompt) {
  canopex_page_input_wait(static_cast<int>(wait), prompt.data(), prompt.size());
}

}  // namespace canopex::web
