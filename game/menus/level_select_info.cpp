/*
 * Turns each page's heading into a description of the level button the player is on. onStart keeps
 * the heading's Text and its own words, which must happen before onUpdate first overwrites them.
 * onUpdate acts only when the pointed-at entity differs from shown_, then goes over both pages:
 * the one holding the button gets a line built from titleOf and BestTimes, the other gets its own
 * words back.
 */
#include "game/menus/level_select_info.h"

#include <cctype>

#include "engine/load_error.h"
#include "engine/log.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/tiled_map.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/menus/best_times.h"

SB_REGISTER(LevelSelectInfo)
void LevelSelectInfo::describe(engine::Reflect<LevelSelectInfo>& r) {
    r.field("page1", &LevelSelectInfo::page1).field("page2", &LevelSelectInfo::page2);
}

namespace {
constexpr const char* kButtonPrefix = "Level";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The build index a level button starts ("LevelK" starts K + 1), or 0 for another entity.
int buildIndexOf(const engine::Entity& button) {
    const std::string& name = button.name();
    // rfind from position 0 can match only at the start, so this is a prefix test; a bare "Level"
    // has no number and gives 0.
    if (name.rfind(kButtonPrefix, 0) != 0 || name.size() == std::string(kButtonPrefix).size())
        return 0;
    // One non-digit rules the name out, so stoi never sees a name like "LevelSelect"; "Level13"
    // passes and gives 14.
    for (std::size_t i = std::string(kButtonPrefix).size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    return std::stoi(name.substr(std::string(kButtonPrefix).size())) + 1;
}
}  // namespace

std::string LevelSelectInfo::line(int buildIndex, const std::string& title, bool open,
                                  const std::string* best) {
    std::string out = "LEVEL " + std::to_string(buildIndex);
    if (!title.empty()) out += " \u00B7 " + upper(title);
    // open is tested first, so a locked level shows no time even when one is stored.
    out += !open ? " \u00B7 LOCKED" : best ? " \u00B7 BEST " + *best : " \u00B7 NOT WON YET";
    return out;
}

void LevelSelectInfo::onStart() {
    const engine::EntityHandle* handles[] = {&page1, &page2};
    for (int p = 0; p < 2; ++p) {
        engine::Entity* page = handles[p]->get();
        engine::Entity* heading = page ? page->child("Heading") : nullptr;
        if (auto* text = heading ? heading->get<engine::Text>() : nullptr) {
            pages_[p].heading = text;
            pages_[p].words = text->text;
        }
    }
}

const std::string& LevelSelectInfo::titleOf(int buildIndex) {
    auto it = titles_.find(buildIndex);
    if (it != titles_.end()) return it->second;
    std::string title;
    engine::SceneLibrary& library = world().library();
    if (buildIndex < library.buildCount())
        if (const auto& map = library.entry(buildIndex).map) {
            try {
                const auto read = engine::tiled::loadTiledMap(*world().sharedContent(), *map);
                if (const auto* p = engine::tiled::findProperty(read.properties, "title"))
                    if (const auto* text = std::get_if<std::string>(&p->value)) title = *text;
            } catch (const engine::LoadError& e) {
                // The level itself says what is wrong when it is played; here it has no title.
                engine::log(std::string("level select: ") + e.what());
            }
        }
    // An empty title is kept too, so a map that fails to load is tried and logged once, not each
    // time its button is pointed at. A std::map leaves its entries in place, so the returned
    // reference stays good as more titles are added.
    return titles_.emplace(buildIndex, std::move(title)).first->second;
}

void LevelSelectInfo::onUpdate() {
    const engine::Entity* on = world().uiFocus().pointedAt();
    if (on == shown_.get()) return;
    shown_ = engine::EntityHandle(const_cast<engine::Entity*>(on));
    const engine::EntityHandle* handles[] = {&page1, &page2};
    for (int p = 0; p < 2; ++p) {
        engine::Text* heading = pages_[p].heading.get();
        if (!heading) continue;
        // A button counts only for the page that is its direct parent; 0 sends the page back to
        // its own words.
        const int level = on && on->parent() == handles[p]->get() ? buildIndexOf(*on) : 0;
        if (!level) {
            heading->text = pages_[p].words;
            continue;
        }
        const auto* button = on->get<engine::Button>();
        const auto best = BestTimes::read(world().store(), level);
        const std::string bestText = best ? BestTimes::format(*best) : "";
        heading->text =
            line(level, titleOf(level), button && button->interactable, best ? &bestText : nullptr);
    }
}
