#pragma once
// The public C3D files of other writers, for the tests that read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The public C3D files of other writers that every reader must survive, from
// the folder in KELVANE_SHARED_DATA or else the one the build found (none when
// the folder is missing).
std::vector<std::string> SharedDataFiles();
std::string SharedDataFolder();
// Why a test that reads them was skipped, or empty when they are there.
std::string NoSharedDataReason();

}  // namespace testsupport

// The first statement of a test that reads the public C3D files: without
// them the test is skipped, and the reason shows in the summary.
#define KELVANE_NEEDS_SHARED_DATA()                                                                                \
    do {                                                                                                           \
        if (const std::string reason = testsupport::NoSharedDataReason(); !reason.empty()) GTEST_SKIP() << reason; \
    } while (false)
