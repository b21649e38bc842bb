/*
 * Sleeps the full pause despite signals, as nanosleep stores the remaining time for the next
 * round.
 */
#include "system/brief_pause.h"

#include <time.h>

namespace canopex::system {

void pauseBriefly() {
  timespec pause{0, 150'000'000};
  while (::nanosleep(&pause, &pause) != 0) {
  }
}

}  // namespace canopex::system
