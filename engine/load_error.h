#pragma once

#include <stdexcept>

namespace engine {

/// A content file that cannot be loaded: one line naming file, place and fault.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
