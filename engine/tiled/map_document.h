#pragma once

// A map, tileset or template file as the map reader takes it: the JSON document Tiled's
// JSON format holds. A .tmx, .tsx or .tx file is turned into the document its JSON twin
// would hold, so one reader serves both formats and a map may mix them; its places then
// name the XML line and element a JSON pointer stands for.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine::tiled {

/// Where the values of a document made from XML stood: a JSON pointer of an element's
/// value -> its line and tag. A pointer below one recorded (an attribute) is described
/// by the nearest recorded one and what follows it.
class SourcePlaces final {
public:
    void record(std::string pointer, int line, std::string element);
    /// "line 12, <layer>", "line 12, <layer> attribute \"width\"", "line 12, <data> cell 40".
    std::string describe(std::string_view pointer) const;

private:
    struct Place {
        int line = 0;
        std::string element;
    };
    std::unordered_map<std::string, Place> places_;
};

struct MapDocument {
    nlohmann::json json;
    /// Set for documents made from XML; null for JSON, whose places are its pointers.
    std::shared_ptr<const SourcePlaces> places;
};

/// Whether a content path is one of Tiled's XML files (.tmx, .tsx, .tx).
bool isTiledXml(std::string_view path);

/// The JSON twin of a .tmx map, .tsx tileset or .tx template. Throws LoadError
/// "<label>: line N: <fault>" when the text is not XML or its root is none of those.
MapDocument parseTiledXml(std::string_view text, const std::string& label);

}  // namespace engine::tiled
