// A printer named by a path under /dev is a device: one that is not there is
// a printer that failed, and the path is never made into a file, however it
// is named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/expected_dialogue.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"

namespace canopex::native {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const std::string answers = "k7\r60\r8\r5\r";

TEST(DevicePath, AMissingDeviceIsAFailedPrinterAndNeverAFile) {
  ProgramRequest working;
  working.input = answers;
  working.printerPipe = true;
  const ProgramOutcome reference = runBuiltProgram(working);
  const std::string missing = "canopex-test-lp-" + std::to_string(::getpid());
  const ScratchDirectory scratch("canopex-device-link");
  // A link to the device, which is not there either.
  const std::string link = scratch.file("printer");
  ASSERT_EQ(::symlink(("/dev/" + missing).c_str(), link.c_str()), 0);
  for (const std::string& path :
       {"/dev/" + missing, "/dev/../dev/" + missing, "/dev/usb/" + missing, "/dev//" + missing, link}) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(fs::exists(path));
    ProgramRequest request;
    request.input = answers + "k";
    request.arguments = {"--printer", path};
    const ProgramOutcome outcome = runBuiltProgram(request);
    const bool made = fs::exists(path);
    if (made) fs::remove(fs::canonical(path));
    EXPECT_FALSE(made) << "the device was made a file";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.standardOutput ==
                reference.standardOutput + notice + crlf("") + crlf("") + reference.printer)
        << outcome.standardOutput.size() << " bytes on the screen";
  }
}

}  // namespace
}  // namespace canopex::native
