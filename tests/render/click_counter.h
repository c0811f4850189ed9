#pragma once

#include <vector>

#include "engine/reflect.h"

namespace render_test {

/// Counts the clicks bound to it, and which argument each brought.
class ClickCounter final : public engine::Component {
    SB_COMPONENT(ClickCounter)
public:
    std::vector<int> clicks;
    void Pick(int which) { clicks.push_back(which); }
};

}  // namespace render_test
