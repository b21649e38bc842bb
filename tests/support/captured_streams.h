#pragma once
// layer: runtime
// Reads a child's pipes as they fill, each into its own string, until every
// one has ended, so that no writer blocks on a full pipe while another is read.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace canopex::testing_support {

struct CapturedStream {
  int fd;
  std::string* bytes;
};

// Closes each pipe as it ends. False when `deadline` came first (or poll
// failed); the pipes still open are then closed unread.
inline bool captureUntilEnd(std::vector<CapturedStream> open,
                            std::optional<std::chrono::steady_clock::time_point> deadline = {}) {
  bool ended = true;
  while (!open.empty()) {
    std::vector<pollfd> fds;
    for (const auto& stream : open) fds.push_back({stream.fd, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), deadline ? 1000 : -1);
    if (deadline && std::chrono::steady_clock::now() > *deadline) {
      ended = false;
      break;
    }
    if (ready < 0 && errno != EINTR) {
      ended = false;
      break;
    }
    if (ready <= 0) continue;
    for (std::size_t i = fds.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        open[i].bytes->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(open[i].fd);
        open.erase(open.begin() + static_cast<long>(i));
      }
    }
  }
  for (const auto& stream : open) ::close(stream.fd);
  return ended;
}

}  // namespace canopex::testing_support
