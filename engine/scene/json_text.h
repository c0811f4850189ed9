#pragma once

// Reading hand-written JSON (scenes, templates, the build list): syntax faults name the
// line and column; nesting is capped before nlohmann sees the text, and numbers too
// large for a double (1e400) are reported where they stand. Long arrays of plain whole
// numbers (a map's tile cells) are read by that same pass, not by nlohmann's lexer.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/limits.h"

namespace engine {

class ContentFiles;
class FilesRead;

/// Deepest nesting of arrays and objects accepted.
inline constexpr int kMaxJsonDepth = limits::kJsonDepth;

/// Parses a whole content file, named in faults as content.label(path). Throws LoadError
/// "<label>: line N column M: <fault>" (or "<label>: cannot read the file: <why>").
nlohmann::json readJsonFile(const ContentFiles& content, std::string_view path);
/// The same, recording the file in `files`.
nlohmann::json readJsonFile(const ContentFiles& content, std::string_view path, FilesRead& files);
/// Parses text held in memory, with the same checks.
nlohmann::json parseJsonText(std::string_view text, const std::string& label);

/// A key as a JSON pointer token ("a/b" -> "a~1b").
std::string jsonPointerToken(std::string_view key);
/// "an integer", "text", "an array" ... for messages.
std::string jsonTypeName(const nlohmann::json& value);

}  // namespace engine
