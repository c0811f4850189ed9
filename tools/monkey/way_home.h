#pragma once

// What the monkey judges a state by: whether the player is somewhere the game goes on
// (a level to play, or the main menu), and whether the game stands frozen with nothing
// on screen to unfreeze it.

namespace engine {
class World;
}

namespace monkey {

/// The main menu with the clock running, or a level whose hero is there to play: the
/// clock running and neither the pause panel nor the end-of-level menu over it.
bool atHome(const engine::World& world);

/// Time scale 0 with no pause panel showing: nothing a player sees can resume the game.
bool frozenWithoutPausePanel(const engine::World& world);

}  // namespace monkey
