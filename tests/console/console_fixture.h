#pragma once

// The console's content folders, with the shared runners and temporary folder under the
// console tests' names.

#include <filesystem>

#include <gtest/gtest.h>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace console_test {

namespace fs = std::filesystem;

/// Content folder whose scenes use engine components only (the executable loads it).
inline fs::path plainContent() { return fs::path(SWORDBOW_TEST_DATA) / "console/content"; }
/// Content folder whose scenes use the test-only Probe component.
inline fs::path probeContent() { return fs::path(SWORDBOW_TEST_DATA) / "console/probe_content"; }

using support::runBinary;
using support::runInProcess;
using support::RunResult;
using support::TempDir;

}  // namespace console_test
