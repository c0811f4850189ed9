#pragma once

#include "engine/handle.h"
#include "engine/reflect.h"

/// The end-of-level menu's own lines: the level's number and title, this run's time and
/// the level's best. After the last level the finish panel shows in place of the usual
/// panel. Reads the level's LevelClock every frame the menu shows.
class LevelSummary final : public engine::Component {
    SB_COMPONENT(LevelSummary)
public:
    void onUpdate() override;

private:
    /// The usual panel and the one after the last level.
    engine::EntityHandle panel;
    engine::EntityHandle finishPanel;
    /// Labels: the level's heading, and the times on each panel.
    engine::EntityHandle heading;
    engine::EntityHandle times;
    engine::EntityHandle finishTimes;
};
