// Tiled's XML formats turned into the documents of its JSON formats, key by key as Tiled
// 1.8 writes them, so the one map reader serves both. Numbers that do not parse stay
// text: the reader then says "expected an integer" at the element and attribute.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/load_error.h"
#include "engine/tiled/map_document.h"

namespace engine::tiled {

namespace {

// Texts built by appending: GCC 12 warns falsely (-Wrestrict) of a literal put before a
// temporary string.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out += part;
    return out;
}

}  // namespace

// Recording the same pointer again replaces the earlier place.
void SourcePlaces::record(std::string pointer, int line, std::string element) {
    places_[std::move(pointer)] = Place{line, std::move(element)};
}

std::string SourcePlaces::describe(std::string_view pointer) const {
    std::string_view head = pointer;
    for (;;) {
        if (auto it = places_.find(std::string(head)); it != places_.end()) {
            std::string out = "line " + std::to_string(it->second.line) + ", " + it->second.element;
            // What remains below the recorded element, with its leading slash. It is empty on an
            // exact match, and then the element alone is named.
            std::string_view rest = pointer.substr(head.size());
            if (rest.size() > 1) {
                rest.remove_prefix(1);
                // Digits alone mean an array position, so cell 12 of a recorded <data> reads as
                // "<data> item 12" and not as an attribute.
                const bool index = std::all_of(rest.begin(), rest.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
                out += index ? joined({" item ", rest}) : joined({" attribute \"", rest, "\""});
            }
            return out;
        }
        const auto slash = head.rfind('/');
        // No slash is left once even the root pointer "" has been tried, so the pointer itself is
        // the best description there is.
        if (slash == std::string_view::npos) return std::string(pointer);
        head = head.substr(0, slash);
    }
}

// Compares the ending exactly, in lower case, and wants at least one character before it: "a.tmx"
// matches, ".tmx" and "a.TMX" do not.
bool isTiledXml(std::string_view path) {
    for (std::string_view ext : {".tmx", ".tsx", ".tx"})
        if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) return true;
    return false;
}

namespace {

using nlohmann::json;

// How an attribute's text becomes JSON: left as text, a whole number, a floating number, or true
// and false.
enum class Kind { Text, Int, Number, Flag };

// One row of a conversion table: the attribute's name in XML, the key it gets in JSON and the
// conversion between them. Attributes without a row keep their name and stay text, so a row is
// needed only for a number, a flag or a renamed key.
struct Attribute {
    const char* xml;
    const char* json;
    Kind kind;
};

constexpr Attribute kMapAttributes[] = {
    {"width", "width", Kind::Int},
    {"height", "height", Kind::Int},
    {"tilewidth", "tilewidth", Kind::Int},
    {"tileheight", "tileheight", Kind::Int},
    {"infinite", "infinite", Kind::Flag},
    {"nextlayerid", "nextlayerid", Kind::Int},
    {"nextobjectid", "nextobjectid", Kind::Int},
    {"hexsidelength", "hexsidelength", Kind::Int},
    {"compressionlevel", "compressionlevel", Kind::Int},
    {"parallaxoriginx", "parallaxoriginx", Kind::Number},
    {"parallaxoriginy", "parallaxoriginy", Kind::Number},
};
// Shared by the four layer elements and by the <objectgroup> inside a tile.
constexpr Attribute kLayerAttributes[] = {
    {"id", "id", Kind::Int},
    {"x", "x", Kind::Int},
    {"y", "y", Kind::Int},
    {"width", "width", Kind::Int},
    {"height", "height", Kind::Int},
    {"visible", "visible", Kind::Flag},
    {"locked", "locked", Kind::Flag},
    {"opacity", "opacity", Kind::Number},
    {"offsetx", "offsetx", Kind::Number},
    {"offsety", "offsety", Kind::Number},
    {"parallaxx", "parallaxx", Kind::Number},
    {"parallaxy", "parallaxy", Kind::Number},
    {"repeatx", "repeatx", Kind::Flag},
    {"repeaty", "repeaty", Kind::Flag},
};
constexpr Attribute kTilesetAttributes[] = {
    {"firstgid", "firstgid", Kind::Int},     {"tilewidth", "tilewidth", Kind::Int},
    {"tileheight", "tileheight", Kind::Int}, {"spacing", "spacing", Kind::Int},
    {"margin", "margin", Kind::Int},         {"tilecount", "tilecount", Kind::Int},
    {"columns", "columns", Kind::Int},
};
// The keys differ from the attribute names because the image's fields are merged into the element
// around it, where a plain "width" could overwrite that element's own.
constexpr Attribute kImageAttributes[] = {
    {"source", "image", Kind::Text},
    {"width", "imagewidth", Kind::Int},
    {"height", "imageheight", Kind::Int},
    {"trans", "transparentcolor", Kind::Text},
};
constexpr Attribute kTileAttributes[] = {
    {"id", "id", Kind::Int},       {"probability", "probability", Kind::Number},
    {"x", "x", Kind::Int},         {"y", "y", Kind::Int},
    {"width", "width", Kind::Int}, {"height", "height", Kind::Int},
};
// Positions and sizes are Number since objects may lie between pixels; name, type and template
// have no row and pass through as text.
constexpr Attribute kObjectAttributes[] = {
    {"id", "id", Kind::Int},
    {"x", "x", Kind::Number},
    {"y", "y", Kind::Number},
    {"width", "width", Kind::Number},
    {"height", "height", Kind::Number},
    {"rotation", "rotation", Kind::Number},
    {"gid", "gid", Kind::Int},
    {"visible", "visible", Kind::Flag},
};
constexpr Attribute kTextAttributes[] = {
    {"pixelsize", "pixelsize", Kind::Int},  {"wrap", "wrap", Kind::Flag},
    {"bold", "bold", Kind::Flag},           {"italic", "italic", Kind::Flag},
    {"underline", "underline", Kind::Flag}, {"strikeout", "strikeout", Kind::Flag},
    {"kerning", "kerning", Kind::Flag},
};
constexpr Attribute kChunkAttributes[] = {
    {"x", "x", Kind::Int},
    {"y", "y", Kind::Int},
    {"width", "width", Kind::Int},
    {"height", "height", Kind::Int},
};
constexpr Attribute kFrameAttributes[] = {
    {"tileid", "tileid", Kind::Int},
    {"duration", "duration", Kind::Int},
};
// Also used for the root of a template file, which needs no conversions of its own.
constexpr Attribute kPairAttributes[] = {
    {"x", "x", Kind::Int},
    {"y", "y", Kind::Int},
};
constexpr Attribute kGridAttributes[] = {
    {"width", "width", Kind::Int},
    {"height", "height", Kind::Int},
};
constexpr Attribute kTransformationAttributes[] = {
    {"hflip", "hflip", Kind::Flag},
    {"vflip", "vflip", Kind::Flag},
    {"rotate", "rotate", Kind::Flag},
    {"preferuntransformed", "preferuntransformed", Kind::Flag},
};

// True when parsing stopped exactly at the end of the text, so "12px" does not count as 12.
bool whole(std::string_view text, const char* end) { return end == text.data() + text.size(); }

// An empty text, trailing characters or a value too large for long long all give back the text.
// The 64-bit type leaves room for a gid with its flag bits set, such as 2147483649.
json integerValue(std::string_view text) {
    long long i = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), i);
    if (fault == std::errc() && whole(text, end)) return i;
    return text;
}

json numberValue(std::string_view text) {
    // strtod needs a terminated string, and the view may be a slice of a longer one, as it is for
    // polygon points.
    const std::string copy(text);
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    // For an empty text strtod stops at the start, which is also the end, so emptiness must be
    // tested separately or it would read as 0.
    if (!copy.empty() && end == copy.c_str() + copy.size()) return d;
    return copy;
}

// Accepts both spellings: layer and object attributes use 1 and 0, bool properties use true and
// false. Other text is handed on unchanged for the reader to reject.
json flagValue(std::string_view text) {
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return text;
}

json convert(std::string_view text, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return integerValue(text);
        case Kind::Number:
            return numberValue(text);
        case Kind::Flag:
            return flagValue(text);
        case Kind::Text:
            break;
    }
    return text;
}

template <std::size_t N>
const Attribute* find(const Attribute (&table)[N], std::string_view name) {
    for (const auto& a : table)
        if (name == a.xml) return &a;
    return nullptr;
}

// Cuts spaces, tabs and line breaks at both ends; a text of nothing else becomes empty.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Walks the XML tree once and builds the matching JSON tree. Each method gets the JSON pointer its
// result will have, and records it with the element's line in places_, so that a later fault found
// in the JSON can be reported at the XML source. The pointers must therefore match where the
// caller puts the result; for array entries they are built from the array's size just before the
// push.
class Converter {
public:
    Converter(std::string_view text, std::shared_ptr<SourcePlaces> places)
        : places_(std::move(places)) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
    }

    int lineOf(std::ptrdiff_t offset) const {
        const auto it =
            std::upper_bound(lineStarts_.begin(), lineStarts_.end(),
                             static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)));
        return static_cast<int>(it - lineStarts_.begin());
    }

    // The root element's tag, not the file extension, decides the kind of document. The root's own
    // pointer is "", so its children start at "/".
    json root(const pugi::xml_node& node, const std::string& label) {
        const std::string_view tag = node.name();
        if (tag == "map") return map(node);
        if (tag == "tileset") {
            json doc = tileset(node, "");
            // The XML has no such key; the tileset reader compares it when present.
            doc["type"] = "tileset";
            return doc;
        }
        if (tag == "template") return templateFile(node);
        throw LoadError(label + ": line " + std::to_string(lineOf(node.offset_debug())) + ": <" +
                        std::string(tag) +
                        "> is not a Tiled map (<map>), tileset (<tileset>) or template "
                        "(<template>)");
    }

private:
    // The element's value at `pointer`, its attributes by `table` (others as text).
    template <std::size_t N>
    json element(const pugi::xml_node& node, const std::string& pointer,
                 const Attribute (&table)[N]) {
        // Recorded even when the element has no attributes, so faults about missing keys below it
        // still find a line.
        places_->record(pointer, lineOf(node.offset_debug()), joined({"<", node.name(), ">"}));
        json out = json::object();
        for (const auto& a : node.attributes()) {
            // For instance, in a tileset tilewidth="16" becomes the number 16, while "name" or
            // "source" has no row and is copied as text.
            const Attribute* known = find(table, a.name());
            out[known ? known->json : a.name()] =
                known ? convert(a.value(), known->kind) : json(a.value());
        }
        return out;
    }

    json map(const pugi::xml_node& node) {
        json doc = element(node, "", kMapAttributes);
        doc["type"] = "map";
        // Both arrays are created up front and stored even if they stay empty, so a map without
        // layers still has a "layers" key.
        json tilesets = json::array(), layers = json::array();
        // Layers of every kind go into one array in document order, which keeps their stacking.
        // Other child elements are ignored.
        for (const auto& child : node.children()) {
            const std::string_view tag = child.name();
            if (tag == "properties")
                doc["properties"] = properties(child, "/properties");
            else if (tag == "tileset")
                tilesets.push_back(tileset(child, "/tilesets/" + std::to_string(tilesets.size())));
            else if (isLayer(tag))
                layers.push_back(layer(child, "/layers/" + std::to_string(layers.size())));
        }
        doc["tilesets"] = std::move(tilesets);
        doc["layers"] = std::move(layers);
        return doc;
    }

    // Must agree with the tags that layer() turns into a "type", since its last case treats the
    // remaining tag as a group.
    static bool isLayer(std::string_view tag) {
        return tag == "layer" || tag == "objectgroup" || tag == "imagelayer" || tag == "group";
    }

    // Converts one layer and, for a group, the layers inside it by calling itself with a longer
    // pointer.
    json layer(const pugi::xml_node& node, const std::string& pointer) {
        json out = element(node, pointer, kLayerAttributes);
        const std::string_view tag = node.name();
        // JSON names a tile layer "tilelayer" where the XML tag is only "layer"; the other three
        // names are the same in both.
        out["type"] = tag == "layer"         ? "tilelayer"
                      : tag == "objectgroup" ? "objectgroup"
                      : tag == "imagelayer"  ? "imagelayer"
                                             : "group";
        json objects = json::array(), layers = json::array();
        for (const auto& child : node.children()) {
            const std::string_view kind = child.name();
            if (kind == "properties") {
                out["properties"] = properties(child, pointer + "/properties");
            } else if (kind == "data") {
                tileData(child, pointer, out);
            } else if (kind == "object") {
                objects.push_back(
                    object(child, pointer + "/objects/" + std::to_string(objects.size())));
            } else if (kind == "image") {
                // JSON keeps an image layer's picture as plain keys on the layer, so the element
                // is converted apart and its known keys are copied up. A missing source gives an
                // empty "image".
                json image = element(child, pointer + "/image", kImageAttributes);
                out["image"] = image.value("image", "");
                for (const char* key : {"imagewidth", "imageheight", "transparentcolor"})
                    if (image.contains(key)) out[key] = image[key];
            } else if (isLayer(kind)) {
                layers.push_back(
                    layer(child, pointer + "/layers/" + std::to_string(layers.size())));
            }
        }
        // The key depends on the layer's kind and not on its content, so an empty object group
        // still gets an empty "objects" array.
        if (tag == "objectgroup") out["objects"] = std::move(objects);
        if (tag == "group") out["layers"] = std::move(layers);
        return out;
    }

    // <data>: its encoding and compression go on the layer, as Tiled's JSON has them;
    // the cells on the layer or in its chunks.
    void tileData(const pugi::xml_node& data, const std::string& layerPointer, json& layer) {
        const int line = lineOf(data.offset_debug());
        // Empty when the attribute is absent, and cells() takes that to mean <tile> elements.
        std::string encoding = data.attribute("encoding").value();
        for (const char* key : {"encoding", "compression"})
            if (data.attribute(key)) {
                layer[key] = data.attribute(key).value();
                // These keys now sit on the layer, but the attributes stand on <data>. Without a
                // record of their own a fault would point to the <layer> line.
                places_->record(layerPointer + "/" + key, line,
                                joined({"<data> attribute \"", key, "\""}));
            }
        json chunks = json::array();
        for (const auto& chunk : data.children("chunk")) {
            const std::string pointer = layerPointer + "/chunks/" + std::to_string(chunks.size());
            json out = element(chunk, pointer, kChunkAttributes);
            // A chunk has no encoding of its own; it uses the one from the surrounding <data>.
            out["data"] = cells(chunk, encoding);
            // The cells come from the chunk's content, so this record makes a bad cell read as
            // "<chunk> item 12", counted within that chunk.
            places_->record(pointer + "/data", lineOf(chunk.offset_debug()), "<chunk>");
            chunks.push_back(std::move(out));
        }
        // When there are chunks, the layer gets no "data" key, as the cells are already in the
        // chunks.
        if (!chunks.empty()) {
            layer["chunks"] = std::move(chunks);
            return;
        }
        layer["data"] = cells(data, encoding);
        places_->record(layerPointer + "/data", line, "<data>");
    }

    // The cells of a <data> or <chunk>: CSV text, base64 text, or <tile gid> elements.
    json cells(const pugi::xml_node& node, const std::string& encoding) {
        // The text is passed on still encoded, and compressed if it was; only the line breaks and
        // indentation around it are removed.
        if (encoding == "base64") return trimmed(node.text().get());
        json out = json::array();
        if (encoding.empty()) {
            // A <tile> without a gid is an empty cell and becomes 0, so the number of cells stays
            // right.
            for (const auto& tile : node.children("tile"))
                out.push_back(integerValue(tile.attribute("gid").as_string("0")));
            return out;
        }
        const std::string_view text = node.text().get();
        std::size_t start = 0;
        // The test is <= so that the piece after a final comma is looked at too. In "1,2," start
        // reaches 4, the size of the text, and the empty last piece is then dropped below.
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) comma = text.size();
            const std::string cell = trimmed(text.substr(start, comma - start));
            // An empty piece is skipped only at the very end. In "1,,2" the middle one is kept as
            // empty text, so the cells after it do not shift and the reader can fault it at its
            // position.
            if (!cell.empty() || comma != text.size()) out.push_back(integerValue(cell));
            start = comma + 1;
        }
        return out;
    }

    json object(const pugi::xml_node& node, const std::string& pointer) {
        json out = element(node, pointer, kObjectAttributes);
        for (const auto& child : node.children()) {
            const std::string_view kind = child.name();
            if (kind == "properties") {
                out["properties"] = properties(child, pointer + "/properties");
            } else if (kind == "ellipse" || kind == "point") {
                // The element's presence is the whole message, so it becomes a true flag under the
                // same name.
                out[std::string(kind)] = true;
            } else if (kind == "polygon" || kind == "polyline") {
                // The points are parsed from one attribute without element(), so their place has
                // to be recorded here.
                places_->record(joined({pointer, "/", kind}), lineOf(child.offset_debug()),
                                joined({"<", kind, ">"}));
                out[std::string(kind)] = points(child.attribute("points").value());
            } else if (kind == "text") {
                json text = element(child, pointer + "/text", kTextAttributes);
                // The characters between the tags become the inner "text" key, beside the
                // attributes, giving "text": {"text": ...} as the object reader expects.
                text["text"] = child.text().get();
                out["text"] = std::move(text);
            }
        }
        return out;
    }

    // Splits "0,0 32,0 32,16" into three {x, y} objects, in order.
    static json points(std::string_view text) {
        json out = json::array();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t space = text.find(' ', start);
            if (space == std::string_view::npos) space = text.size();
            const std::string_view pair = text.substr(start, space - start);
            start = space + 1;
            // Two spaces in a row leave an empty piece between them, which is not a point.
            if (pair.empty()) continue;
            const auto comma = pair.find(',');
            // A piece without a comma, such as "12", gives x = 12 and y = the text "12". The y
            // stays text on purpose, so the reader faults it instead of taking a made-up
            // coordinate.
            out.push_back(
                {{"x", numberValue(pair.substr(0, comma))},
                 {"y", comma == std::string_view::npos ? json(pair)
                                                       : numberValue(pair.substr(comma + 1))}});
        }
        return out;
    }

    json tileset(const pugi::xml_node& node, const std::string& pointer) {
        // A map's reference to an outer tileset also comes through here: it yields just firstgid
        // and the "source" text, which tells the reader to open that file.
        json out = element(node, pointer, kTilesetAttributes);
        json tiles = json::array();
        for (const auto& child : node.children()) {
            const std::string_view kind = child.name();
            const std::string at = joined({pointer, "/", kind});
            if (kind == "properties") {
                out["properties"] = properties(child, at);
            } else if (kind == "image") {
                // Merges the image's keys into the tileset itself, where the JSON format has them.
                out.update(element(child, pointer + "/image", kImageAttributes));
            } else if (kind == "tileoffset") {
                out["tileoffset"] = element(child, at, kPairAttributes);
            } else if (kind == "grid") {
                out["grid"] = element(child, at, kGridAttributes);
            } else if (kind == "transformations") {
                out["transformations"] = element(child, at, kTransformationAttributes);
            } else if (kind == "tile") {
                tiles.push_back(tile(child, pointer + "/tiles/" + std::to_string(tiles.size())));
            }
        }
        // A plain sheet without <tile> elements gets no "tiles" key; the tileset reader treats the
        // key as optional.
        if (!tiles.empty()) out["tiles"] = std::move(tiles);
        return out;
    }

    json tile(const pugi::xml_node& node, const std::string& pointer) {
        json out = element(node, pointer, kTileAttributes);
        for (const auto& child : node.children()) {
            const std::string_view kind = child.name();
            if (kind == "properties") {
                out["properties"] = properties(child, pointer + "/properties");
            } else if (kind == "image") {
                // The renamed keys matter here: a tile may have its own width and height beside
                // the image's imagewidth and imageheight.
                out.update(element(child, pointer + "/image", kImageAttributes));
            } else if (kind == "objectgroup") {
                // Collision shapes have the form of an object layer, so layer() converts them,
                // with the tile's pointer in front.
                out["objectgroup"] = layer(child, pointer + "/objectgroup");
            } else if (kind == "animation") {
                json frames = json::array();
                for (const auto& frame : child.children("frame"))
                    frames.push_back(
                        element(frame, pointer + "/animation/" + std::to_string(frames.size()),
                                kFrameAttributes));
                out["animation"] = std::move(frames);
            }
        }
        return out;
    }

    // Builds the template document: the object, and a tileset reference when the object shows a
    // tile. The firstgid of that reference is what the template's gid counts from.
    json templateFile(const pugi::xml_node& node) {
        json doc = element(node, "", kPairAttributes);
        doc["type"] = "template";
        if (auto set = node.child("tileset")) doc["tileset"] = tileset(set, "/tileset");
        // The local variable hides the method of the same name, so the call needs this->.
        if (auto object = node.child("object")) doc["object"] = this->object(object, "/object");
        return doc;
    }

    json properties(const pugi::xml_node& node, const std::string& pointer) {
        json out = json::array();
        for (const auto& p : node.children("property")) {
            const std::string at = pointer + "/" + std::to_string(out.size());
            // Records the property by name, so a fault in its value points to this <property> line
            // and not to the whole list.
            places_->record(at, lineOf(p.offset_debug()),
                            joined({"<property name=\"", p.attribute("name").value(), "\">"}));
            // Tiled leaves the type out for strings, so a missing one is written as "string".
            json entry = {{"name", p.attribute("name").value()},
                          {"type", p.attribute("type").as_string("string")}};
            if (auto kind = p.attribute("propertytype")) entry["propertytype"] = kind.value();
            entry["value"] = propertyValue(p);
            out.push_back(std::move(entry));
        }
        return out;
    }

    // A value as Tiled's JSON holds it: a class holds its members by name, untyped.
    static json propertyValue(const pugi::xml_node& p) {
        const std::string_view type = p.attribute("type").as_string("string");
        // The members' own types are not kept; only the JSON kind of each value remains. A float
        // member of 2 is still stored as a floating value and so reads back as float, not int. A
        // class without a nested <properties> gives an empty object, and a repeated member name
        // keeps its last value.
        if (type == "class") {
            json members = json::object();
            for (const auto& member : p.child("properties").children("property"))
                members[member.attribute("name").value()] = propertyValue(member);
            return members;
        }
        // A text of several lines is stored between the tags and not in the "value" attribute, so
        // the content is used when that attribute is absent.
        const std::string_view text =
            p.attribute("value") ? p.attribute("value").value() : p.text().get();
        if (type == "int" || type == "object") return integerValue(text);
        if (type == "float") return numberValue(text);
        if (type == "bool") return flagValue(text);
        // Strings, colours and files stay text, as does a value of an unknown type, which the
        // property reader reports by name.
        return text;
    }

    // Shared with the MapDocument that is returned, so the places outlive the converter.
    std::shared_ptr<SourcePlaces> places_;
    // Offsets in ascending order, as the binary search in lineOf requires.
    std::vector<std::size_t> lineStarts_;
};

}  // namespace

// Parses the text and converts it in one go. The JSON holds its own copies of the strings, so the
// pugixml tree can be dropped on return. The label only names the file in errors.
MapDocument parseTiledXml(std::string_view text, const std::string& label) {
    pugi::xml_document xml;
    // The encoding is fixed to UTF-8 so that pugixml does not guess one; its offsets then count
    // the same bytes as `text`, which lineOf depends on.
    const pugi::xml_parse_result parsed =
        xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    auto places = std::make_shared<SourcePlaces>();
    // Built before the parse result is checked, because the error message needs lineOf to turn the
    // failing offset into a line.
    Converter converter(text, places);
    if (!parsed)
        throw LoadError(label + ": line " + std::to_string(converter.lineOf(parsed.offset)) +
                        ": invalid XML: " + parsed.description());
    const pugi::xml_node root = xml.document_element();
    if (!root) throw LoadError(label + ": line 1: invalid XML: no root element");
    MapDocument doc;
    // Fills `places` through the shared pointer while it builds the JSON, so both describe the
    // same document when they are returned.
    doc.json = converter.root(root, label);
    doc.places = std::move(places);
    return doc;
}

}  // namespace engine::tiled
