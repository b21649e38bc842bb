#pragma once
// The target of one print statement's text: the screen (or redirected standard
// output) or the printer. Plain lines, prompts and formatted fields all reach it
// one byte at a time, followed by the channel's own line end.
#include <cstddef>
#include <cstdint>

namespace canopex {

class TextChannel {
 public:
  virtual ~TextChannel() = default;
  virtual void writeByte(std::uint8_t byte) = 0;
  virtual void endLine() = 0;
  // The fit rule of a plain line of `length` bytes: true when a line end must be
  // written before it because it would not fit the rest of the current line.
  virtual bool lineEndNeededBefore(std::size_t length) const = 0;
};

}  // namespace canopex
