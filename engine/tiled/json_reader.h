#pragma once

// Reading hand-edited JSON files (maps, tilesets, animation controllers) so that every
// fault names its file, its place (a JSON pointer, or line and column for bad syntax)
// and what is wrong, as one LoadError line: "<file>: <place>: <fault>".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

namespace tiled {
class SourcePlaces;
}

/// A value inside a parsed file, with its place for messages. Cheap to copy; holds a
/// reference to the parsed document, which must outlive it.
class JsonAt {
public:
    JsonAt(const std::filesystem::path& file, const nlohmann::json& value,
           std::string pointer = {});
    /// A value of a document made from XML: places name its lines and elements.
    JsonAt(const std::filesystem::path& file, const nlohmann::json& value,
           const tiled::SourcePlaces* places, std::string pointer = {});

    const nlohmann::json& json() const { return *value_; }
    const std::filesystem::path& file() const { return *file_; }
    /// The JSON pointer of this value ("/layers/0/data"); "top level" for the root. In a
    /// document made from XML: its line and element ("line 12, <layer> attribute \"width\"").
    std::string place() const;
    /// The JSON pointer alone, whatever the document was made from.
    const std::string& pointer() const { return pointer_; }
    const tiled::SourcePlaces* places() const { return places_; }

    /// Throws LoadError "<file>: <place>: <fault>".
    [[noreturn]] void fail(const std::string& fault) const;

    // Objects. A missing required key fails with "missing key \"k\"".
    bool has(std::string_view key) const;
    JsonAt operator[](std::string_view key) const;
    std::optional<JsonAt> find(std::string_view key) const;

    // Arrays.
    std::size_t size() const;  ///< fails unless an array
    JsonAt operator[](std::size_t index) const;

    void expectObject() const;
    void expectArray() const;
    /// An integer in [min, max] (a float with a fraction, a bool or text fails).
    std::int64_t integer(std::int64_t min, std::int64_t max) const;
    /// A finite number.
    double number() const;
    bool boolean() const;
    const std::string& string() const;

    // Optional members with defaults.
    std::int64_t integerOr(std::string_view key, std::int64_t fallback, std::int64_t min,
                           std::int64_t max) const;
    double numberOr(std::string_view key, double fallback) const;
    bool booleanOr(std::string_view key, bool fallback) const;
    std::string stringOr(std::string_view key, std::string fallback) const;

private:
    const std::filesystem::path* file_;
    const nlohmann::json* value_;
    const tiled::SourcePlaces* places_ = nullptr;
    std::string pointer_;
};

}  // namespace engine
