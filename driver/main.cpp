/*
 * Prints one line with CANOPEX_VERSION, which has to be a C string.
 */
#include <cstdio>

int main() {
  std::printf("CANOPEX %s\n", CANOPEX_VERSION);
  return 0;
}
