#pragma once

#include <cstddef>
#include <string>

#include "app/console/console.h"
#include "engine/reflect.h"

namespace app {

/// Reads a value for `field` from the words args[first...]: Int (32 bits) and Float
/// (finite) within the field's editor range if it has one, Bool `true`/`false`, String
/// the rest of the line, Vec2/Vec3 two or three floats, LayerMask the bits as a whole
/// number, references an OBJECT word or `none`, a template its path or `none`. Event
/// lists cannot be set. `what` names the field in messages ("Door.speed").
engine::FieldValue parseFieldValue(ConsoleContext& ctx, const ConsoleArgs& args, std::size_t first,
                                   const engine::FieldInfo& field, const std::string& what);

}  // namespace app
