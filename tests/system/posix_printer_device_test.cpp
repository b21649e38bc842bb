/*
 * Drives a printer device against real kernel objects: named pipes, plain files, /dev/full and
 * pseudo-terminal pairs. A test prepares the far end first, then opens the device, writes and
 * closes it, and afterwards checks what arrived there or which error number was raised. The
 * fixture gives each test its own temporary directory and a list of descriptors, both cleared away
 * at the end even when an assertion stops the test early. Where a write has to wait, the far end
 * is served by a second thread, or a scripted timer plays the keyboard.
 */
#include "tests/support/raised_error.h"
#include "system/posix_printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/run_time_error.h"
#include "system/terminal/fd_terminal_port.h"

namespace canopex::system {
namespace {

namespace fs = std::filesystem;

std::uint16_t errorNumberOf(const std::function<void()>& action) {
  const auto number = testing_support::raisedError(action);
  // An action that raises nothing is recorded as a failure and yields 0, so the caller's
  // comparison with a real error number can go on.
  if (!number) ADD_FAILURE() << "no error raised";
  return number.value_or(0);
}

// Reads until `length` bytes have come or nothing more arrives for a while.
std::string readAvailable(int descriptor, std::size_t length) {
  std::string got;
  while (got.size() < length) {
    pollfd ready{descriptor, POLLIN, 0};
    // The two seconds apply to each wait, not to the whole read: a steady trickle keeps the loop
    // going, while a silent far end gives back a short string.
    if (::poll(&ready, 1, 2000) <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n <= 0) break;
    // A read takes up to 512 bytes whatever is still wanted, so the result can be longer than
    // `length`. Surplus bytes therefore show up in a caller's comparison.
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

std::string everyByteValue() {
  std::string bytes;
  // The counter is an int because a char could never reach 256 and the loop would not end. The
  // string starts with a NUL, so it must be handled by size and not as a C string.
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  return bytes;
}

class PosixPrinterDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // As in the program: a pipe whose reader went away reports EPIPE instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::string pattern = (fs::temp_directory_path() / "printer-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer,
    // which is then kept as the directory.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    for (const int descriptor : descriptors_) ::close(descriptor);
    fs::remove_all(directory_);
  }

  std::string makeFifo() {
    const std::string path = (directory_ / "fifo").string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  // Hands the descriptor to the fixture, which closes it in TearDown. A test that wants it closed
  // sooner has to go through drop().
  int keep(int descriptor) {
    EXPECT_GE(descriptor, 0) << std::strerror(errno);
    descriptors_.push_back(descriptor);
    return descriptor;
  }
  void drop(int descriptor) {
    // Off the list before it is closed: TearDown would otherwise close the same number again, and
    // by then that number may belong to something else.
    std::erase(descriptors_, descriptor);
    ::close(descriptor);
  }

  fs::path directory_;
  std::vector<int> descriptors_;
};

TEST_F(PosixPrinterDeviceTest, PipeWithReaderReceivesEveryByteUnchanged) {
  const std::string path = makeFifo();
  // With O_NONBLOCK the reading end opens at once, though no writer exists yet. It has to be there
  // before the device opens, since a pipe without a reader counts as unavailable.
  const int reader = keep(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
  PosixPrinterDevice device(path);
  device.open();
  const std::string bytes = everyByteValue() + "Parachute diameter:  60 cm\r\n";
  device.write(bytes);
  device.close();
  // The pipe keeps the written bytes after the device has closed its end, because the reader is
  // still open. Text this short fits in the pipe, so no second thread is needed.
  EXPECT_EQ(readAvailable(reader, bytes.size()), bytes);
}

TEST_F(PosixPrinterDeviceTest, WritesWaitForASlowReaderOnceOpen) {
  // More than a pipe holds: without a blocking descriptor the writes would
  // fail with EAGAIN while the reader has not yet started.
  const std::string path = makeFifo();
  const int reader = keep(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
  // The kernel may round the requested size up and returns what it really set, so the amount to
  // write is worked out from the result: 4096 gives 16384 bytes, four pipefuls.
  const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  const std::string bytes(static_cast<std::size_t>(capacity) * 4, 'g');
  std::string got;
  std::thread draining([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    got = readAvailable(reader, bytes.size());
  });
  PosixPrinterDevice device(path);
  std::uint16_t raised = 0;
  // The error is caught and checked later because leaving the test here would destroy a thread not
  // yet joined, which ends the whole process.
  try {
    device.open();
    device.write(bytes);
  } catch (const runtime::RunTimeError& failure) {
    raised = failure.number();
  }
  // Closed before the join: if the write failed part way, the reader then meets the end of the
  // pipe instead of waiting for the missing bytes.
  device.close();
  draining.join();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(got.size(), bytes.size());
}

TEST_F(PosixPrinterDeviceTest, UnusablePathsAreUnavailableAndLeftAsTheyWere) {
  struct Case {
    const char* name;
    std::function<std::string()> make;
    std::function<void(const std::string&)> unchanged;
  };
  const std::vector<Case> cases = {
      {"pipe without reader", [&] { return makeFifo(); },
       [](const std::string& path) { EXPECT_TRUE(fs::is_fifo(path)); }},
      {"regular file",
       [&] {
         const std::string path = (directory_ / "file").string();
         std::ofstream(path, std::ios::binary) << "kept";
         return path;
       },
       [](const std::string& path) {
         std::ifstream in(path, std::ios::binary);
         EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
       }},
      {"directory",
       [&] {
         const std::string path = (directory_ / "dir").string();
         fs::create_directory(path);
         return path;
       },
       [](const std::string& path) { EXPECT_TRUE(fs::is_empty(path)); }},
      {"missing path", [&] { return (directory_ / "lp9").string(); },
       [](const std::string& path) { EXPECT_FALSE(fs::exists(fs::symlink_status(path))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make();
    PosixPrinterDevice device(path);
    EXPECT_EQ(errorNumberOf([&] { device.open(); }), runtime::error::DeviceUnavailable);
    // Not open: a byte cannot be delivered either.
    EXPECT_EQ(errorNumberOf([&] { device.write("x"); }), runtime::error::DeviceUnavailable);
    device.close();
    // Checked after both failed attempts and the close, so a file created, emptied or written to
    // by any of them would show.
    c.unchanged(path);
    fs::remove_all(path);
  }
}

TEST_F(PosixPrinterDeviceTest, DeliveryFailuresRaiseTheirErrors) {
  struct Case {
    const char* name;
    // Gives the printer path; `afterOpen` then breaks the other end.
    std::function<std::string(std::function<void()>& afterOpen)> make;
    std::uint16_t error;
  };
  const std::vector<Case> cases = {
      {"device that is always full",
       [](std::function<void()>&) { return std::string("/dev/full"); }, runtime::error::OutOfPaper},
      {"pipe whose reader went away",
       [&](std::function<void()>& afterOpen) {
         const std::string path = makeFifo();
         const int reader = keep(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
         // The descriptor is captured by value because this function runs after `make` has
         // returned and its locals are gone.
         afterOpen = [this, reader] { drop(reader); };
         return path;
       },
       runtime::error::DeviceIoError},
      {"terminal whose other side hung up",
       [&](std::function<void()>& afterOpen) {
         const int master = keep(::posix_openpt(O_RDWR | O_NOCTTY));
         EXPECT_EQ(::grantpt(master), 0);
         EXPECT_EQ(::unlockpt(master), 0);
         // Closing the master hangs up the terminal side, so the device's next write to it fails
         // with EIO, which maps to DeviceFault.
         afterOpen = [this, master] { drop(master); };
         return std::string(::ptsname(master));
       },
       runtime::error::DeviceFault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a function that does nothing, since the /dev/full case leaves it unset and it is
    // called for every case.
    std::function<void()> afterOpen = [] {};
    PosixPrinterDevice device(c.make(afterOpen));
    device.open();
    afterOpen();
    EXPECT_EQ(errorNumberOf([&] { device.write("P"); }), c.error);
    device.close();
  }
}

TEST(DeliveryErrorFor, MapsConditionsOntoErrorNumbers) {
  // On Linux EAGAIN and EWOULDBLOCK are the same number, so these two rows check one mapping
  // there; both are named because POSIX lets them differ.
  const std::pair<int, std::uint16_t> cases[] = {
      {ENOSPC, runtime::error::OutOfPaper},        {EIO, runtime::error::DeviceFault},
      {EAGAIN, runtime::error::DeviceTimeout},     {EWOULDBLOCK, runtime::error::DeviceTimeout},
      {ETIMEDOUT, runtime::error::DeviceTimeout},  {EACCES, runtime::error::PermissionDenied},
      {EPERM, runtime::error::PermissionDenied},   {EROFS, runtime::error::PermissionDenied},
      {ENXIO, runtime::error::DeviceUnavailable},  {ENODEV, runtime::error::DeviceUnavailable},
      {ENOENT, runtime::error::DeviceUnavailable}, {EPIPE, runtime::error::DeviceIoError},
      {EBADF, runtime::error::DeviceIoError},      {EFBIG, runtime::error::DeviceIoError},
  };
  for (const auto& [errorNumber, expected] : cases) {
    EXPECT_EQ(deliveryErrorFor(errorNumber), expected) << std::strerror(errorNumber);
  }
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PosixPrinterDeviceTest, ANamedFileIsCreatedOrAppendedToNeverOverwritten) {
  const std::string path = (directory_ / "report.txt").string();
  // The umask belongs to the whole process, so the old one is put back before the checks. 0666
  // without the bits of 027 leaves 0640: the group loses writing and others lose everything.
  const mode_t mask = ::umask(027);
  // Each round uses a new device on the same path: the first has to create the file, the second
  // finds it there and must add to its end.
  for (const std::string lines : {"first\r\n", "second\r\n"}) {
    PosixPrinterDevice device(path, true);
    device.open();
    device.write(lines);
    device.close();
  }
  ::umask(mask);
  EXPECT_EQ(contentsOf(path), "first\r\nsecond\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u) << "0666 less the umask";

  // A path in a folder that is not there stays missing, as does the folder.
  PosixPrinterDevice nowhere((directory_ / "missing" / "report.txt").string(), true);
  EXPECT_EQ(errorNumberOf([&] { nowhere.open(); }), runtime::error::DeviceUnavailable);
  EXPECT_FALSE(fs::exists(directory_ / "missing"));
}

// A break watch that "types" one key of its script every 100 ms, on a timer
// rather than from another thread; 'C' is the break key.
class ScriptedBreakWatch : public BreakWatch {
 public:
  explicit ScriptedBreakWatch(std::string keys) : keys_(std::move(keys)) {
    // Non-blocking, so that takeBreakKey() returns false at once when no key is due instead of
    // holding up the write that asks.
    timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    EXPECT_GE(timer_, 0);
    const itimerspec every{{0, 100'000'000}, {0, 100'000'000}};
    EXPECT_EQ(::timerfd_settime(timer_, 0, &every, nullptr), 0);
  }
  ~ScriptedBreakWatch() override { ::close(timer_); }
  std::array<int, 2> watchedDescriptors() const override {
    // After the last key the timer still expires every 100 ms, so its descriptor is withdrawn;
    // poll ignores negative entries. Left in, it would keep waking the waiting write for nothing.
    return {next_ < keys_.size() ? timer_ : -1, -1};
  }
  bool takeBreakKey() override {
    std::uint64_t expired = 0;
    // Reading a timerfd gives the number of expiries since the last read and resets it. Two
    // expiries missed in between therefore type two keys in the loop below.
    if (::read(timer_, &expired, sizeof expired) != sizeof expired) return false;
    bool broke = false;
    for (; expired > 0 && next_ < keys_.size(); --expired) {
      const char key = keys_[next_++];
      if (key == 'C') {
        broke = true;
      } else {
        others += key;
      }
    }
    return broke;
  }
  std::string others;

 private:
  std::string keys_;
  std::size_t next_ = 0;
  int timer_ = -1;
};

TEST_F(PosixPrinterDeviceTest, APrinterThatTakesNothingFailsAfterTheTimeOutOrAtTheBreakKey) {
  using namespace std::chrono;
  struct Case {
    const char* name;
    milliseconds timeout;
    // Presses keys while the write waits: ordinary keys, then the break key.
    std::string keys;
  };
  const Case cases[] = {
      {"time-out", milliseconds(300), "ab"},
      {"break key, no time limit", milliseconds(0), "abC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = makeFifo();
    const int reader = keep(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
    const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    ScriptedBreakWatch watch(c.keys);
    PosixPrinterDevice device(path, false, {.timeout = c.timeout, .breakWatch = &watch});
    device.open();
    const auto start = steady_clock::now();
    // Three pipefuls with nobody reading: the first fits and the rest has to wait, so the write
    // can end only by the time limit or the break key.
    const std::string bytes(static_cast<std::size_t>(capacity) * 3, 'w');
    EXPECT_EQ(errorNumberOf([&] { device.write(bytes); }), runtime::error::DeviceTimeout);
    const auto waited = steady_clock::now() - start;
    // Both cases end near 300 ms, one by its limit and one because 'C' is the third key at 100 ms
    // each. The watch's timer starts a little before `start` is taken, hence the slack below 300.
    EXPECT_GE(waited, milliseconds(250));
    EXPECT_LT(waited, seconds(5));
    EXPECT_EQ(watch.others, "ab") << "other keys stay for whoever reads the keys";
    // The printer took the pipe's fill, and nothing after the failure.
    device.close();
    EXPECT_EQ(readAvailable(reader, static_cast<std::size_t>(capacity)),
              bytes.substr(0, static_cast<std::size_t>(capacity)));
    char more = 0;
    // Zero means end of file: the pipe is empty and no writer is left. With the device's end still
    // open, this non-blocking read would give -1 instead.
    EXPECT_EQ(::read(reader, &more, 1), 0);
    // Reader and pipe both go here because the next case makes its pipe under the same name.
    drop(reader);
    fs::remove(path);
  }
}

// Compares the four flag words only; control characters and line speeds are not looked at.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

TEST_F(PosixPrinterDeviceTest, TerminalGetsRawBytesAndItsSettingsBack) {
  const int master = keep(::posix_openpt(O_RDWR | O_NOCTTY));
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string path = ::ptsname(master);
  // A second descriptor on the terminal side, held throughout, so the settings can be read before,
  // during and after the device's own use, and the master sees no hang-up when the device closes.
  const int observer = keep(::open(path.c_str(), O_RDWR | O_NOCTTY));
  termios before{};
  ASSERT_EQ(::tcgetattr(observer, &before), 0);
  // The usual cooked output, which would turn LF into CR LF.
  termios cooked = before;
  cooked.c_oflag |= OPOST | ONLCR;
  ASSERT_EQ(::tcsetattr(observer, TCSANOW, &cooked), 0);

  PosixPrinterDevice device(path);
  device.open();
  termios during{};
  ASSERT_EQ(::tcgetattr(observer, &during), 0);
  EXPECT_EQ(during.c_oflag & OPOST, 0u);
  // Holds a bare LF, a CR LF, a tab, DEL and 0xFF. Were ONLCR still at work, each of the two LFs
  // would gain a CR and 16 bytes would arrive instead of 14.
  const std::string bytes = "x = 0.0\ny\r\n\t\x7f\xff";
  device.write(bytes);
  device.close();

  EXPECT_EQ(readAvailable(master, bytes.size()), bytes);
  termios after{};
  ASSERT_EQ(::tcgetattr(observer, &after), 0);
  // Compared with `cooked`, the settings the device found, and not with `before`, which the test
  // itself had replaced.
  EXPECT_TRUE(sameSettings(after, cooked));
}

// The screen's bytes wait in the writer thread's buffer while the terminal
// is slow; a printer on the same terminal writes after them, not between.
TEST_F(PosixPrinterDeviceTest, APrinterOnTheScreensTerminalWaitsForTheScreensQueuedBytes) {
  const int master = keep(::posix_openpt(O_RDWR | O_NOCTTY));
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string path = ::ptsname(master);
  const int screen = keep(::open(path.c_str(), O_RDWR | O_NOCTTY));
  termios raw{};
  ASSERT_EQ(::tcgetattr(screen, &raw), 0);
  ::cfmakeraw(&raw);
  // Raw mode keeps the LF in `printed` a single byte, so the sizes compared at the end match
  // exactly.
  ASSERT_EQ(::tcsetattr(screen, TCSANOW, &raw), 0);

  const std::string shown(100'000, 's');  // far more than the terminal holds unread
  const std::string printed = "printed\n";
  std::string got;
  {
    FdTerminalPort port(screen);
    port.write(shown.data(), shown.size());  // queued: the writer thread's buffer holds it
    // The reading needs its own thread: the terminal cannot hold all these bytes, so this thread
    // would wait on a full terminal with nobody emptying it.
    std::thread reader([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // while the printer writes
      got = readAvailable(master, shown.size() + printed.size());
    });
    // The device knows the screen's port only through this callback, which refers to `port`; the
    // port is declared first so that it outlives the device.
    PosixPrinterDevice device(path, false, {}, [&port] { port.drain(); });
    device.open();
    device.write(printed);
    device.close();
    reader.join();
  }
  ASSERT_EQ(got.size(), shown.size() + printed.size());
  // The screen's bytes are all 's', so the first 'p' is where the printed text begins. Index
  // 100000 means it came after every one of them; a smaller index means it cut in.
  EXPECT_EQ(got.find('p'), shown.size()) << "the printer's bytes overtook the screen's";
}

}  // namespace
}  // namespace canopex::system
