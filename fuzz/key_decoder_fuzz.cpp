// Any bytes through the key decoder, with pauses where the input has the byte
// 0xFE (never part of a key): no crash, nothing held after a pause, and never
// the Ctrl+Break pair, which no typed key may produce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "system/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  canopex::KeyDecoder decoder((data[0] & 1) == 0);
  std::size_t keys = 0;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFE) {
      decoder.inputIdle();
      if (decoder.holdingBytes()) std::abort();
    } else {
      decoder.feed(data[i]);
    }
    while (decoder.hasKey()) {
      if (decoder.takeKey() == canopex::ctrlBreak) std::abort();
      ++keys;
    }
  }
  decoder.inputIdle();
  if (decoder.holdingBytes()) std::abort();
  while (decoder.hasKey()) {
    if (decoder.takeKey() == canopex::ctrlBreak) std::abort();
    ++keys;
  }
  // A key takes at least one byte.
  if (keys > size) std::abort();
  return 0;
}
