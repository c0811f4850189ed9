/*
 * Turns a loaded Tiled map into entities of a world: layers become children of one root entity,
 * objects become roots of their own. A builder lives for one buildTiledMap call and runs its steps
 * in a fixed order. Layers come first, then objects, which are recorded by id while their
 * properties that point at other objects are set aside. Those links are resolved once the last
 * object exists, and the map's own properties come at the end, when the roots they may name are
 * there. The code relies on checks the loader has made, such as sortingOrder being an int.
 */
#include "engine/tiled/tiled_map_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/physics/tile_ground.h"
#include "engine/render/map_image_layer.h"
#include "engine/render/parallax.h"
#include "engine/render/text_board.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/field_target.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/tiled/tiled_ground.h"
#include "engine/world.h"

namespace engine {
namespace {

using nlohmann::json;
using tiled::MapObject;
using tiled::Property;
using tiled::TiledMap;

constexpr int kGroundLayer = 8;  // docs/content.md
constexpr float kFarthest = 1e6f;
// Base for layers without a "sortingOrder" property: the layer's position in the map is added, so
// the first layer gets -50 and the fourth -47.
constexpr std::int32_t kTileLayerOrder = -50;

/// A property that names another object of the map; set once every object exists.
struct ObjectLink {
    // Stays null until the owner has been instantiated; buildObject fills it in before the link
    // joins links_.
    Entity* owner = nullptr;
    std::string key;  ///< "Child/Path/Class.field"
    // 0 means the property refers to no object, and the field is cleared.
    int targetId = 0;
    Origin origin;
};

/// Where a map object's entity stands: its foot point. Points stand where they are,
/// tile objects (anchored bottom-left in Tiled) and boxes on their bottom edge's middle.
Vec2 footPoint(const TiledMap& map, const tiled::ObjectLayer& layer, const MapObject& o) {
    // Works in Tiled pixels, where y grows downwards, and converts last. A 16 x 32 rectangle at
    // (32, 16) has its foot at (40, 48). A tile object (gid not 0) already has y on its bottom
    // edge, so adding the height would drop it one height too low.
    double x = o.x, y = o.y;
    using Shape = MapObject::Shape;
    if (o.shape == Shape::Rectangle || o.shape == Shape::Ellipse || o.shape == Shape::Text) {
        x += o.width / 2;
        if (o.gid == 0) y += o.height;
    }
    return map.toWorld(x + layer.offset.x, y + layer.offset.y);
}

// The cells of a layer that hold a tile: what its painter keeps, reserved in one go.
std::size_t filledCells(const tiled::TileLayer& layer) {
    // Empty cells are stored as 0, so each chunk counts its cells less its zeros: 256 cells with
    // 200 zeros add 56.
    std::size_t filled = 0;
    for (const auto& chunk : layer.chunks)
        filled += chunk.cells.size() - std::count(chunk.cells.begin(), chunk.cells.end(), 0u);
    return filled;
}

// The JSON type follows the alternative the variant holds, so an int stays an int and a bool a
// bool when the field is read.
json propertyValue(const Property& p) {
    return std::visit([](const auto& v) { return json(v); }, p.value);
}

class MapBuilder {
public:
    // file_ is taken from the map before the pointer is moved into map_. Members initialise in
    // declaration order, so file_ must stay declared above map_, or it would read through a
    // moved-from pointer.
    MapBuilder(World& world, SceneLibrary& library, std::shared_ptr<const TiledMap> map)
        : world_(world), library_(library), file_(map->file.string()), map_(std::move(map)) {}

    void build() {
        // Features the loader met but the game does not draw only cause one joined warning; the
        // build goes on.
        if (!map_->undrawn.empty()) {
            std::string features;
            for (const auto& f : map_->undrawn) features += (features.empty() ? "" : ", ") + f;
            engine::log("warning: " + file_ + ": the game does not draw its " + features);
        }
        Entity& root = world_.createEntity("Map");
        buildTileLayers(root);
        buildImageLayers(root);
        buildBackground(root);
        for (const auto& layer : map_->objectLayers)
            for (const auto& object : layer.objects) buildObject(layer, object);
        // Links wait until here because an object may refer to one that comes later in the file or
        // in another layer.
        for (const auto& link : links_) resolve(link);
        // Runs after the links, so where both set the same field the map property wins.
        applyMapProperties();
    }

private:
    Vec2 parallaxOrigin() const {
        return map_->toWorld(map_->parallaxOrigin.x, map_->parallaxOrigin.y);
    }

    // std::get throws if the property holds anything but an int; the loader's checkSortingOrder
    // has already refused that for tile and image layers, the two kinds passed in here.
    static std::int32_t sortingOrderOf(const tiled::Properties& properties, int order) {
        const Property* p = tiled::findProperty(properties, "sortingOrder");
        return p ? std::get<std::int32_t>(p->value) : kTileLayerOrder + order;
    }

    void buildImageLayers(Entity& root) {
        const float ppu = map_->pixelsPerUnit;
        for (const tiled::ImageLayer& layer : map_->imageLayers) {
            auto& drawn = world_.createEntity(layer.name, &root).add<MapImageLayer>();
            drawn.image = layer.image.generic_string();
            // Tiled's y grows downwards, so the picture's bottom edge lies at its offset plus its
            // height, and this corner is the bottom left.
            drawn.min = map_->toWorld(layer.offset.x, layer.offset.y + layer.imageHeight);
            drawn.size = {layer.imageWidth / ppu, layer.imageHeight / ppu};
            drawn.parallax = layer.parallax;
            drawn.parallaxOrigin = parallaxOrigin();
            drawn.repeatX = layer.repeatX;
            drawn.repeatY = layer.repeatY;
            drawn.visible = layer.visible;
            drawn.opacity = layer.opacity;
            drawn.tint = layer.tint;
            drawn.sortingOrder = sortingOrderOf(layer.properties, layer.order);
        }
    }

    // The map's background colour fills the view under every layer of the map (over
    // the scene's own backdrop, as Tiled shows the map alone).
    void buildBackground(Entity& root) {
        if (!map_->backgroundColor) return;
        // Starts from the default base, so the fill never ends up higher than -51. With one layer
        // at -50 and another whose sortingOrder is -80, lowest becomes -80 and the fill goes to
        // -81. Object layers have no painter of their own here and are not looked at.
        std::int32_t lowest = kTileLayerOrder;
        for (const auto& layer : map_->tileLayers)
            lowest = std::min(lowest, sortingOrderOf(layer.properties, layer.order));
        for (const auto& layer : map_->imageLayers)
            lowest = std::min(lowest, sortingOrderOf(layer.properties, layer.order));
        // Room for "#", eight hex digits and the terminating zero, exactly; the value is 32 bits
        // wide, so it cannot need more digits.
        char colour[10];
        std::snprintf(colour, sizeof colour, "#%08X", *map_->backgroundColor);
        auto& fill = world_.createEntity("BackgroundColor", &root).add<Parallax>();
        fill.sprite.clear();
        fill.color = colour;
        fill.sortingOrder = lowest - 1;
    }

    void buildTileLayers(Entity& root) {
        // Goes by index because the component stores its layer's position in map_->tileLayers.
        // Reordering that list after this point would make layerIndex name another layer.
        for (std::size_t i = 0; i < map_->tileLayers.size(); ++i) {
            const tiled::TileLayer& layer = map_->tileLayers[i];
            Entity& e = world_.createEntity(layer.name, &root);
            auto& drawn = e.add<TileMapLayer>();
            // Shares ownership, so the map outlives this builder for as long as a layer component
            // holds it.
            drawn.map = map_;
            drawn.layerIndex = i;
            drawn.cells.reserve(filledCells(layer));
            map_->forEachTile(layer, [&](const tiled::TileDraw& d) { drawn.cells.push_back(d); });
            drawn.sortingOrder = sortingOrderOf(layer.properties, layer.order);
            drawn.visible = layer.visible;
            drawn.opacity = layer.opacity;
            drawn.tint = layer.tint;
            drawn.parallax = layer.parallax;
            drawn.parallaxOrigin = parallaxOrigin();
            drawn.clockStart = world_.gameTime();
            // A layer without solid cells keeps the entity's default physics layer and gets no
            // colliders.
            const tiled::SolidGrid solid = tiled::solidCells(*map_, layer);
            if (solid.empty()) continue;
            e.setLayer(kGroundLayer);
            addTileGround(e, solid);
        }
    }

    void buildObject(const tiled::ObjectLayer& layer, const MapObject& object) {
        // Ties faults to the object's place in the file, which the loader recorded while reading
        // it.
        const Origin at{file_, object.place};
        // Reads like: object 12 "Door", or just: object 12 when it has no name.
        const std::string label = "object " + std::to_string(object.id) +
                                  (object.name.empty() ? "" : " \"" + object.name + "\"");
        const bool text = object.shape == MapObject::Shape::Text;
        if (text && object.type.empty()) {
            // A text needs nothing of a template to show: it is a board of its own.
            if (!object.properties.empty())
                at.fail(label + ": a text object without a class has no fields to set");
            Entity& made = world_.createEntity(object.name.empty() ? "Sign" : object.name);
            const Vec2 foot = checkedFoot(layer, object, at, label);
            made.setPosition({foot.x, foot.y, 0.0f});
            showText(made, object);
            // Recorded here too, so that other objects can refer to a plain text.
            byId_[object.id] = &made;
            return;
        }
        if (object.type.empty())
            at.fail(label + " has no class: set it to a template path (\"enemies/zombie\")");
        checkContentPath(object.type, at, "class");
        // Declared outside the try block so that the template stays alive through instantiate. A
        // failure to load it is reported again at the object, which tells the reader where in the
        // map the wrong class stands.
        std::shared_ptr<const Template> tmpl;
        try {
            tmpl = library_.loadTemplate(object.type).tmpl;
        } catch (const LoadError& e) {
            at.fail(label + ": unknown template \"" + object.type + "\" (" + e.what() + ")");
        }

        const Origin properties = at.at("properties");
        // Properties are split in two: plain values go to instantiate as overrides, while
        // references to objects are kept back, since their targets may not exist yet.
        json overrides = json::object();
        std::vector<ObjectLink> links;
        for (const Property& p : object.properties) {
            if (p.type == Property::Type::Object) {
                links.push_back(
                    {nullptr, p.name, std::get<std::int32_t>(p.value), properties.at(p.name)});
            } else {
                overrides[p.name] = propertyValue(p);
            }
        }
        // Checked before instantiating, so no entity of the template is ever created at a position
        // that is out of range.
        const Vec2 foot = checkedFoot(layer, object, at, label);
        Entity& made = library_.instantiate(world_, *tmpl, Vec3{foot.x, foot.y, 0.0f}, object.name,
                                            overrides, OverrideSource{file_, properties.place()});
        // Comes after instantiate, so the object's text and box replace what the template or its
        // overrides put on the board.
        if (text) showText(made, object);
        byId_[object.id] = &made;
        for (auto& link : links) {
            // Only now is there an owner to point at. Its key may also lead to a child, which
            // fieldAt looks up from this entity.
            link.owner = &made;
            links_.push_back(std::move(link));
        }
    }

    Vec2 checkedFoot(const tiled::ObjectLayer& layer, const MapObject& object, const Origin& at,
                     const std::string& label) const {
        // The test below is written as a negated "within range" so that NaN is refused too:
        // comparisons with NaN are false, and a plain "greater than" would let it pass.
        const Vec2 foot = footPoint(*map_, layer, object);
        // Box2D does not check its numbers: a far-off object would poison the world.
        if (!(std::fabs(foot.x) <= kFarthest && std::fabs(foot.y) <= kFarthest))
            at.fail(label + " stands outside the world (farther than " +
                    std::to_string(static_cast<int>(kFarthest)) + " units from the origin)");
        return foot;
    }

    // A text object's board: the template's, if it brings one (its look), filled with
    // the object's text, box and lettering.
    void showText(Entity& made, const MapObject& object) const {
        TextBoard* board = made.get<TextBoard>();
        if (!board) board = &made.add<TextBoard>();
        const tiled::MapText& t = object.text;
        const float ppu = map_->pixelsPerUnit;
        board->text = t.text;
        // Tiled gives the box and lettering in pixels; dividing by pixels per unit makes a 64
        // pixel wide box 2 units at 32 pixels per unit.
        board->size = {static_cast<float>(object.width) / ppu,
                       static_cast<float>(object.height) / ppu};
        board->textHeight = static_cast<float>(t.pixelSize) / ppu;
        board->wrap = t.wrap;
        board->bold = t.bold;
        // Indexed by the enum's value, so the order of these names must match the enums in
        // MapText. The fourth horizontal alignment falls back to left.
        constexpr const char* kH[] = {"left", "center", "right", "left"};
        constexpr const char* kV[] = {"top", "center", "bottom"};
        board->halign = kH[static_cast<int>(t.halign)];
        board->valign = kV[static_cast<int>(t.valign)];
        board->color = t.color;
    }

    // Map properties named "Root/Child/Class.field" set a field of an entity of the
    // scene the map is built into (a level's background, its camera); the first root
    // of that name in creation order. Other map properties are the map's own settings; the
    // text ones are kept as the scene's properties (a level's title and world).
    void applyMapProperties() {
        const Origin list{file_, "/properties"};
        LibraryTemplates templates(library_);
        for (std::size_t i = 0; i < map_->properties.size(); ++i) {
            const Property& p = map_->properties[i];
            // Settings without a dot that are not text, such as a numeric pixelsPerUnit, are
            // passed over here; the loader has already used that one.
            if (p.name.find('.') == std::string::npos) {
                if (const auto* text = std::get_if<std::string>(&p.value))
                    world_.setSceneProperty(p.name, *text);
                continue;
            }
            const Origin at = list.at(i);
            // The first slash ends the root's name: "Level/Sky/Parallax.color" gives root "Level"
            // and leaves "Sky/Parallax.color" for fieldAt. A slash at position 0 would mean an
            // empty root name and is refused.
            const auto slash = p.name.find('/');
            if (slash == std::string::npos || slash == 0)
                at.fail("property \"" + p.name +
                        "\" names no entity: write \"Root/Child/Class.field\"");
            Entity* root = rootNamed(std::string_view(p.name).substr(0, slash));
            if (!root)
                at.fail("property \"" + p.name + "\": the scene has no root entity \"" +
                        p.name.substr(0, slash) + "\"");
            const auto [component, field, name] = fieldAt(*root, p.name.substr(slash + 1), at);
            // Both sides are tested: the property must not be an object reference, and the field
            // must not be of a kind that needs an entity, a component or an event.
            if (p.type == Property::Type::Object || field->kind == FieldKind::EntityRef ||
                field->kind == FieldKind::ComponentRef || field->kind == FieldKind::Event)
                at.fail(name +
                        ": a map property sets plain values only (text, numbers, bools, "
                        "templates)");
            const FieldSetting setting = readField(component->classInfo(), *field, propertyValue(p),
                                                   at.at("value"), templates);
            field->set(*component, setting.value);
        }
    }

    // Entities on their way out may still be in the list, so they are skipped. Objects of the map
    // are roots as well, but a root of the same name that was there before the map is found first.
    Entity* rootNamed(std::string_view name) const {
        for (const auto& e : world_.entities())
            if (!e->parent() && e->name() == name && !e->removed() && !e->markedForRemoval())
                return e.get();
        return nullptr;
    }

    // Sets a reference field named "Child/Path/Class.field" to the entity of another
    // object (or to none for id 0).
    void resolve(const ObjectLink& link) const {
        const auto [component, field, name] = fieldAt(*link.owner, link.key, link.origin);
        Entity* referenced = nullptr;
        // An id that is not found is treated like 0, though the loader has already refused
        // references to objects the map lacks.
        if (link.targetId != 0) {
            const auto it = byId_.find(link.targetId);
            referenced = it == byId_.end() ? nullptr : it->second;
        }
        if (field->kind == FieldKind::EntityRef) {
            field->set(*component, EntityHandle(referenced));
        } else if (field->kind == FieldKind::String) {
            // A field that names an entity (a boss gate's boss) takes the picked object's name.
            field->set(*component, referenced ? referenced->name() : std::string());
        } else if (field->kind == FieldKind::ComponentRef) {
            // Looks for the component the field's type asks for on the target. Id 0 stores an
            // empty handle, but a target without that component is a fault, as the field would
            // otherwise be left empty unnoticed.
            Component* c = referenced ? field->findOn(*referenced) : nullptr;
            if (referenced && !c)
                link.origin.fail(name + " needs a " + field->refType + ", which object " +
                                 std::to_string(link.targetId) + " (\"" + referenced->name() +
                                 "\") does not carry");
            field->set(*component, Handle<Component>(c));
        } else {
            link.origin.fail(name + " is " + fieldKindName(field->kind) +
                             ", not a reference: an object property cannot set it");
        }
    }

    World& world_;
    SceneLibrary& library_;
    std::string file_;
    std::shared_ptr<const TiledMap> map_;
    // Entities by object id, not owned; one entry per id, since the loader refuses duplicates.
    std::map<int, Entity*> byId_;
    std::vector<ObjectLink> links_;
};

}  // namespace

void buildTiledMap(World& world, SceneLibrary& library,
                   std::shared_ptr<const tiled::TiledMap> map) {
    // The builder is a temporary: its id table and links go when the call ends or throws, while
    // the tile layers keep their share of the map.
    MapBuilder(world, library, std::move(map)).build();
}

}  // namespace engine
