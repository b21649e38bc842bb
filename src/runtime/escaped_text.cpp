/*
 * Copies text byte by byte and escapes the control bytes; bytes from 128 up pass through
 * unchanged.
 */
#include "runtime/escaped_text.h"

namespace canopex::runtime {

std::string withControlBytesEscaped(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      shown += c;
      continue;
    }
    // The digits take the top two bits, then three and three: byte 27 gives 0, 3, 3.
    shown += '\\';
    shown += static_cast<char>('0' + (byte >> 6));
    shown += static_cast<char>('0' + ((byte >> 3) & 7));
    shown += static_cast<char>('0' + (byte & 7));
  }
  return shown;
}

}  // namespace canopex::runtime
