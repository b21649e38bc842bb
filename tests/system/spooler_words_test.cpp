// The spooler command's words as kept: all of them up to 64 KiB, beyond that
// the first and the last 32 KiB around one line that counts the rest, however
// the bytes came in pieces.
#include "system/spooler_words.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace canopex::system {
namespace {

constexpr std::size_t half = SpoolerWords::keptHalf;

// Bytes that differ from place to place, so that a part from the wrong place shows.
std::string numbered(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < size; ++i) bytes += std::to_string(i) + ' ';
  bytes.resize(size);
  return bytes;
}

std::string expectedKept(const std::string& said) {
  if (said.size() <= 2 * half) return said;
  return said.substr(0, half) + "\ncanopex: " + std::to_string(said.size() - 2 * half) +
         " bytes of the printer command's output left out here\n" + said.substr(said.size() - half);
}

// Feeds `said` through the pipe in pieces of `piece` bytes.
std::string keptOf(const std::string& said, std::size_t piece) {
  SpoolerWords words;
  EXPECT_TRUE(words.openPipe());
  for (std::size_t at = 0; at < said.size(); at += piece) {
    const std::string part = said.substr(at, piece);
    EXPECT_EQ(::write(words.commandEnd(), part.data(), part.size()), static_cast<ssize_t>(part.size()));
    words.drain();
  }
  words.closeCommandEnd();
  words.drain();
  return words.text();
}

TEST(SpoolerWords, KeepsAllUpToTheLimitAndBothEndsBeyondIt) {
  const std::size_t sizes[] = {0, 17, half, 2 * half, 2 * half + 1, 3 * half + 5, 300000};
  const std::size_t pieces[] = {1000, 4096, 65536};
  for (const std::size_t size : sizes) {
    const std::string said = numbered(size);
    for (const std::size_t piece : pieces) {
      SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
      const std::string kept = keptOf(said, piece);
      EXPECT_EQ(kept.size(), expectedKept(said).size());
      EXPECT_TRUE(kept == expectedKept(said));
    }
  }
}

TEST(SpoolerWords, WritesOutWhatItKeeps) {
  SpoolerWords words;
  ASSERT_TRUE(words.openPipe());
  const std::string said = numbered(50000);
  for (std::size_t at = 0; at < 3 * said.size(); at += said.size()) {
    ASSERT_EQ(::write(words.commandEnd(), said.data(), said.size()), static_cast<ssize_t>(said.size()));
    words.drain();
  }
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::fcntl(out[0], F_SETPIPE_SZ, 1 << 20), 1 << 20);
  words.writeTo(out[1]);
  ::close(out[1]);
  std::string written;
  char buffer[65536];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  EXPECT_TRUE(written == words.text());
  EXPECT_TRUE(written == expectedKept(said + said + said));
}

}  // namespace
}  // namespace canopex::system
