/*
 * Takes what() from the fixed message texts, so nothing is allocated.
 */
#include "runtime/run_time_error.h"

#include "runtime/message_text.h"

namespace canopex::runtime {

const char* RunTimeError::what() const noexcept { return messageText(number_).data(); }

}  // namespace canopex::runtime
