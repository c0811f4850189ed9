#pragma once

#include <map>
#include <string>

#include "engine/handle.h"
#include "engine/reflect.h"

namespace engine {
class Text;
}

/// The level select's heading line tells of the level button the player is on (focused
/// by keys or under the mouse): its number, its map's title and its best time. On no
/// button, each page's heading shows its own words again.
class LevelSelectInfo final : public engine::Component {
    SB_COMPONENT(LevelSelectInfo)
public:
    void onStart() override;
    void onUpdate() override;

    /// "LEVEL 14 · TALL STRANGER · BEST 0:23.45", "... · NOT WON YET", or "... · LOCKED".
    static std::string line(int buildIndex, const std::string& title, bool open,
                            const std::string* best);

private:
    /// The level select pages holding the buttons "Level1" .. "Level69" and a "Heading".
    engine::EntityHandle page1;
    engine::EntityHandle page2;

    /// The title of a build index's map, read once (its number alone without one).
    const std::string& titleOf(int buildIndex);

    struct Page {
        engine::Handle<engine::Text> heading;
        std::string words;  ///< what the heading says on no button
    };
    Page pages_[2];
    engine::EntityHandle shown_;
    std::map<int, std::string> titles_;
};
