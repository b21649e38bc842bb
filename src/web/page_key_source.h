#pragma once
// The keys typed on the page: the bytes of its terminal, as a pseudo terminal
// carries them, decoded and queued by DecodedKeys; Ctrl+C (byte 3) is the
// break key. A lone Esc is settled once the page has sent nothing for
// DecodedKeys::escapeTimeout. A wait gives the page its turn until keys come;
// the page's keys never end.

#include "console/keys/key_source.h"
#include "terminal/decoded_keys.h"

namespace canopex::web {

class PageKeySource final : public console::KeySource {
 public:
  bool keyWaiting() override;
  void awaitKey() override;
  console::KeyEvent nextKey() override;
  void discardTypeAhead() override;
  bool takeBreakKey() override;

 private:
  // Takes the bytes the page has, without waiting.
  void takeTyped();
  void settleEscapeIfDue();

  terminal::DecodedKeys keys_{true};
};

}  // namespace canopex::web
