/*
 * Builds one map object from its JSON, laid over the template it may name. readObject starts from
 * a default MapObject, applies the template's fields, then the template's remapped gid, and last
 * the object's own fields, so a later step wins over an earlier one. TemplateFiles::get parses a
 * template on first use and keeps it by path, with its gid already in the map's numbering. That
 * ties one TemplateFiles to one map's tilesets, which must be read before its objects.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/tiled/tiled_readers.h"

namespace engine::tiled::detail {

namespace {

std::vector<Vec2> readPoints(const JsonAt& list) {
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonAt p = list[i];
        points.push_back(
            {static_cast<float>(p["x"].number()), static_cast<float>(p["y"].number())});
    }
    return points;
}

// One of the names Tiled writes for an alignment, in the order of the enum.
template <class Align, std::size_t N>
Align alignment(const JsonAt& value, const std::array<std::string_view, N>& names) {
    // The index found is cast straight to the enum, so a name table must follow the enumerators'
    // values from 0: "right" in kH is index 2 and becomes HAlign value 2.
    for (std::size_t i = 0; i < N; ++i)
        if (value.string() == names[i]) return static_cast<Align>(i);
    // Lists the accepted names for the fault, such as "top, center, bottom"; no separator is added
    // while the list is still empty.
    std::string known;
    for (auto name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    value.fail("unknown alignment \"" + value.string() + "\" (" + known + ")");
}

// A text object's "text": only what it sets changes the template's or the defaults.
void readText(const JsonAt& node, MapText& text) {
    node.expectObject();
    if (auto v = node.find("text")) text.text = v->string();
    if (auto v = node.find("fontfamily")) text.fontFamily = v->string();
    if (auto v = node.find("pixelsize")) text.pixelSize = static_cast<int>(v->integer(1, 4096));
    if (auto v = node.find("color")) {
        const std::string& c = v->string();
        // Checks the digits from index 1, after the '#'. The lengths 7 and 9 below are the '#'
        // plus 6 or 8 digits. An empty text gives false here, and c[0] then reads the string's
        // terminator, so it fails like any other bad colour.
        const bool hex =
            c.size() > 1 && c.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (c[0] != '#' || !hex || (c.size() != 7 && c.size() != 9))
            v->fail("expected a colour \"#RRGGBB\" or \"#AARRGGBB\", found \"" + c + "\"");
        text.color = c;
    }
    using H = MapText::HAlign;
    using V = MapText::VAlign;
    constexpr std::array<std::string_view, 4> kH{"left", "center", "right", "justify"};
    constexpr std::array<std::string_view, 3> kV{"top", "center", "bottom"};
    if (auto v = node.find("halign")) text.halign = alignment<H>(*v, kH);
    if (auto v = node.find("valign")) text.valign = alignment<V>(*v, kV);
    // The current value is the fallback, so an absent flag keeps what the template set, while an
    // explicit false turns it off.
    text.wrap = node.booleanOr("wrap", text.wrap);
    text.bold = node.booleanOr("bold", text.bold);
    text.italic = node.booleanOr("italic", text.italic);
    text.underline = node.booleanOr("underline", text.underline);
    text.strikeout = node.booleanOr("strikeout", text.strikeout);
    text.kerning = node.booleanOr("kerning", text.kerning);
}

// Overrides replace by name and take over type and value together; new names go to the end. With
// {a, b} and overrides {b, c} the result is {a, new b, c}. A name repeated within the overrides
// ends up once, with its last value.
void mergeProperties(Properties& into, Properties overrides) {
    for (auto& p : overrides) {
        auto it = std::find_if(into.begin(), into.end(),
                               [&](const Property& q) { return q.name == p.name; });
        if (it != into.end())
            *it = std::move(p);
        else
            into.push_back(std::move(p));
    }
}

// Sets what `node` holds on top of what `object` has (a template's values, or the
// defaults). A template's gid is handled by the caller, since it needs remapping.
void applyFields(const JsonAt& node, const FileScope& scope, bool fromTemplate, MapObject& object) {
    node.expectObject();
    if (auto v = node.find("name")) object.name = v->string();
    if (auto v = node.find("type")) object.type = v->string();
    if (auto v = node.find("class")) object.type = v->string();
    if (!fromTemplate) {  // a template's position is never used
        object.x = node["x"].number();
        object.y = node["y"].number();
    }
    if (auto v = node.find("width")) object.width = v->number();
    if (auto v = node.find("height")) object.height = v->number();
    if (auto v = node.find("rotation")) object.rotation = v->number();
    if (auto v = node.find("visible")) object.visible = v->boolean();
    // The range is the full 32 bits because the flip flags sit in the high bits of the gid and
    // must survive.
    if (!fromTemplate)
        if (auto v = node.find("gid"))
            object.gid = static_cast<std::uint32_t>(
                v->integer(0, std::numeric_limits<std::uint32_t>::max()));
    // The shape checks run in a fixed order and the last one that applies wins. A false "point" or
    // "ellipse" does not reset a shape that came from the template.
    if (node.booleanOr("point", false)) object.shape = MapObject::Shape::Point;
    if (node.booleanOr("ellipse", false)) object.shape = MapObject::Shape::Ellipse;
    if (auto v = node.find("text")) {
        object.shape = MapObject::Shape::Text;
        readText(*v, object.text);
    }
    if (auto v = node.find("polygon")) {
        object.shape = MapObject::Shape::Polygon;
        // Replaces the template's points as a whole; the two lists are not merged point by point.
        object.points = readPoints(*v);
    }
    if (auto v = node.find("polyline")) {
        object.shape = MapObject::Shape::Polyline;
        object.points = readPoints(*v);
    }
    mergeProperties(object.properties, readProperties(node, scope));
}

// Finds the map's tileset that was loaded from the same file. Both sides are paths made by
// FileScope::label, so they compare directly. Embedded tilesets have an empty source and are
// passed over.
const Tileset* tilesetFrom(const std::vector<Tileset>& tilesets,
                           const std::filesystem::path& source) {
    for (const auto& t : tilesets)
        if (!t.source.empty() && t.source == source) return &t;
    return nullptr;
}

}  // namespace

const TemplateFiles::File& TemplateFiles::get(const JsonAt& place, const FileScope& scope,
                                              const std::vector<Tileset>& mapTilesets) {
    const std::string contentPath = scope.resolve(place);
    const std::filesystem::path path = scope.label(contentPath);
    // A hit skips the tileset lookup below and returns the gid computed on the first call, so
    // mapTilesets must be the same for each call on this cache.
    if (auto it = files_.find(path); it != files_.end()) return *it->second;
    if (!scope.isFile(contentPath))
        place.fail("unknown template \"" + place.string() + "\" (no such file)");

    auto file = std::make_unique<File>();
    file->path = path;
    file->contentPath = contentPath;
    file->doc = scope.read(contentPath);
    JsonAt root(file->path, file->doc.json, file->doc.places.get());
    root.expectObject();
    if (auto type = root.find("type"); type && type->string() != "template")
        type->fail("expected a template, found type \"" + type->string() + "\"");
    JsonAt object = root["object"];
    object.expectObject();
    if (auto gid = object.find("gid")) {
        auto raw =
            static_cast<std::uint32_t>(gid->integer(0, std::numeric_limits<std::uint32_t>::max()));
        JsonAt tileset = root["tileset"];
        JsonAt source = tileset["source"];
        auto first = static_cast<std::uint32_t>(tileset["firstgid"].integer(1, gidOf(0xFFFFFFFFu)));
        // The tileset reference is relative to the template's own folder, not the map's, hence the
        // scope made from contentPath.
        const std::filesystem::path sourcePath = scope.label(scope.of(contentPath).resolve(source));
        const Tileset* mapSet = tilesetFrom(mapTilesets, sourcePath);
        if (!mapSet)
            place.fail("template \"" + place.string() + "\" uses tileset \"" + sourcePath.string() +
                       "\", which the map does not list");
        // Keeps the unsigned subtraction below from wrapping. A gid of 0 also fails here, as
        // firstgid is at least 1.
        if (gidOf(raw) < first)
            gid->fail("tile id " + std::to_string(gidOf(raw)) + " is below the tileset's firstgid");
        // Moves the tile from the template's numbering to the map's and puts the flags back. With
        // firstgid 1 in the template and 101 in the map, gid 5 becomes 101 + (5 - 1) = 105.
        file->gid = (mapSet->firstGid + (gidOf(raw) - first)) | flagsOf(raw);
        file->hasGid = true;
    }
    // Stored only after the checks above have passed, so a later object cannot pick up a half-read
    // template.
    return *files_.emplace(path, std::move(file)).first->second;
}

MapObject readObject(const JsonAt& node, const FileScope& scope,
                     const std::vector<Tileset>& tilesets, TemplateFiles& templates) {
    node.expectObject();
    MapObject object;
    if (auto tmpl = node.find("template")) {
        const TemplateFiles::File& file = templates.get(*tmpl, scope, tilesets);
        // The template's own folder is the scope here, so its "file" properties resolve from where
        // the template lies.
        applyFields(JsonAt(file.path, file.doc.json, file.doc.places.get())["object"],
                    scope.of(file.contentPath), true, object);
        if (file.hasGid) object.gid = file.gid;
    }
    // The id comes from the map's object alone; applyFields does not read one from the template.
    object.id = static_cast<int>(node["id"].integer(1, std::numeric_limits<std::int32_t>::max()));
    applyFields(node, scope, false, object);
    // Gid 0 means the object shows no tile. The check runs after both layers are applied, so it
    // covers a gid from the template as well as the object's own.
    if (object.gid != 0) {
        if (!findTile(tilesets, object.gid))
            node.fail("tile object gid " + std::to_string(gidOf(object.gid)) +
                      " is in no tileset of the map");
    }
    return object;
}

}  // namespace engine::tiled::detail
