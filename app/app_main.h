#pragma once

#include <string>
#include <vector>

namespace app {

/// The whole executable behind main(): parses the flags (`args` without the program
/// name), finds the content folder, then runs headless or windowed. Returns the exit
/// status: 0 done, 1 the game could not start, 2 a bad flag or console command.
int runApp(const std::vector<std::string>& args);

}  // namespace app
