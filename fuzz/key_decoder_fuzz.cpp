// Any bytes through the key decoder, with pauses where the input has the byte
// 0xFE (never part of a key): no crash, nothing held after a pause, and never
// the Ctrl+Break pair, which no typed key may produce.
//
// Where the input has 0xFD, the bytes after it shape one whole sequence that
// is no key (a mouse report, a string, a paste marker, a focus event, a
// report): fed to the decoder between keys, none of its bytes may become a
// key, and the decoder is back at rest after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "terminal/key_decoder.h"

namespace {

constexpr std::uint8_t pauseByte = 0xFE;
constexpr std::uint8_t noKeyByte = 0xFD;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return next_ >= size_; }
  std::uint8_t take() { return done() ? 0 : data_[next_++]; }
  // A byte of the input mapped into `choices`.
  char pick(const std::string& choices) { return choices[take() % choices.size()]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

std::string numbers(Input& input, const std::string& alphabet) {
  std::string text;
  for (int count = input.take() % 12; count > 0; --count) text += input.pick(alphabet);
  return text;
}

// One complete sequence that the terminal may send and that is no key.
std::string sequenceThatIsNoKey(Input& input) {
  const std::string digits = "0123456789;";
  switch (input.take() % 8) {
    case 0: {  // X10 mouse: three bytes of any value
      std::string report = "\x1b[M";
      for (int i = 0; i < 3; ++i) report += static_cast<char>(input.take());
      return report;
    }
    case 1:  // SGR mouse
      return "\x1b[<" + numbers(input, digits) + input.pick("Mm");
    case 2:  // urxvt mouse
      return "\x1b[" + numbers(input, "0123456789") + ";" + numbers(input, "0123456789") + ";" +
             numbers(input, "0123456789") + "M";
    case 3: {  // OSC, DCS, APC, PM: any bytes but BEL and ESC, then BEL or ST
      std::string text = std::string("\x1b") + input.pick("]P_^");
      for (std::size_t count = input.take() * 8u; count > 0 && !input.done(); --count) {
        const char c = static_cast<char>(input.take());
        if (c != '\x07' && c != '\x1b') text += c;
      }
      return text + (input.take() % 2 ? "\x07" : "\x1b\\");
    }
    case 4:
      return input.take() % 2 ? "\x1b[200~" : "\x1b[201~";
    case 5:
      return input.take() % 2 ? "\x1b[I" : "\x1b[O";
    case 6:  // a report: a private marker, parameters, intermediates, a final byte
      return std::string("\x1b[") + input.pick("<=>?") + numbers(input, digits) +
             numbers(input, " !\"#$%&'()*+,-./") + static_cast<char>(0x40 + input.take() % 0x3F);
    default:  // parameters and an intermediate byte ('$' after a number alone is
              // the Shift form of a tilde key)
      return "\x1b[" + numbers(input, digits) + input.pick(" !\"#%&'()*+,-./") +
             static_cast<char>(0x40 + input.take() % 0x3F);
  }
}

std::size_t takeKeys(canopex::terminal::KeyDecoder& decoder) {
  std::size_t keys = 0;
  while (decoder.hasKey()) {
    if (decoder.takeKey() == canopex::console::ctrlBreak) std::abort();
    ++keys;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  canopex::terminal::KeyDecoder decoder((data[0] & 1) == 0);
  Input input(data + 1, size - 1);
  std::size_t keys = 0;
  std::size_t keyBytes = 0;
  while (!input.done()) {
    const std::uint8_t byte = input.take();
    if (byte == pauseByte) {
      decoder.inputIdle();
      if (decoder.holdingBytes()) std::abort();
    } else if (byte == noKeyByte) {
      // Between keys: whatever is held is settled first, as a pause would.
      if (decoder.holdingBytes()) decoder.inputIdle();
      keys += takeKeys(decoder);
      decoder.feed(sequenceThatIsNoKey(input));
      if (decoder.hasKey() || decoder.holdingBytes()) std::abort();
    } else {
      decoder.feed(byte);
      ++keyBytes;
    }
    keys += takeKeys(decoder);
  }
  decoder.inputIdle();
  if (decoder.holdingBytes()) std::abort();
  keys += takeKeys(decoder);
  // A key takes at least one of the bytes outside those sequences.
  if (keys > keyBytes) std::abort();
  return 0;
}
