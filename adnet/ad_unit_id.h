#pragma once

#include <string_view>

namespace adnet {

/// "ca-app-pub-" + 16-digit publisher number + "~" + 10-digit application number.
bool isApplicationId(std::string_view id);
/// "ca-app-pub-" + 16-digit publisher number + "/" + 10-digit unit number.
bool isAdUnitId(std::string_view id);

}  // namespace adnet
