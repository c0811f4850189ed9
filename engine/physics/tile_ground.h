#pragma once

// Ground from a grid of solid tiles that a body runs, jumps and slides along without
// catching on the seams between tiles:
//
//   struct TileGrid { int columns, rows; Vec2 cellSize; Vec2 origin;
//                     std::function<bool(int col, int row)> solid; };
//   Entity& buildTileGround(World& world, const TileGrid& grid, int layer);
//   TileGroundCollider2D& addTileGround(Entity& entity, const TileGrid& grid);
//   addTileGround(entity, anyGrid);  // any grid with columns, rows, cellSize, origin
//                                    // and at(col, row), e.g. tiled::SolidGrid
//
// Bodies touch the outlines of the solid area: one closed chain per outline, with
// straight runs as single edges, so there is no seam anywhere a body can touch (boxes
// side by side would leave seams on walls even when floors are whole, and a body
// sliding down a wall would stand on them). For queries the area is solid inside: it
// is also kept as boxes (each row's runs, equal runs of consecutive rows stacked), so
// a ground check buried in the ground still finds it.

#include <concepts>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/physics/tile_ground_collider2d.h"

namespace engine {

class Entity;
class World;

/// Cell (col, row) covers origin + (col, row) * cellSize to origin + (col + 1, row + 1)
/// * cellSize, in the ground entity's local units; row 0 is the bottom row, y up.
struct TileGrid {
    int columns = 0;
    int rows = 0;
    Vec2 cellSize{1.0f, 1.0f};
    Vec2 origin;
    /// Whether a cell inside the grid is solid.
    std::function<bool(int col, int row)> solid;
};

/// The solid cells as boxes: bottom rows first, then by column.
std::vector<GroundRect> mergeSolidCells(const TileGrid& grid);

/// The outlines of the solid cells, each closed (the last point joins the first), solid
/// on the left: counter-clockwise around ground, clockwise around holes. Only corners
/// are points. Cells touching at a corner only have outlines of their own.
std::vector<std::vector<Vec2>> outlineSolidCells(const TileGrid& grid);

/// Adds the ground of `grid` to `entity` as one collider (on a static body of its own
/// unless the entity is part of a Rigidbody2D). The entity's layer is the ground's
/// layer; set it before the entity becomes active.
TileGroundCollider2D& addTileGround(Entity& entity, const TileGrid& grid);

/// Any grid type with columns, rows, cellSize, origin and at(col, row).
template <class Grid>
requires requires(const Grid& g) {
    { g.at(0, 0) } -> std::convertible_to<bool>;
    { g.columns } -> std::convertible_to<int>;
    { g.rows } -> std::convertible_to<int>;
    { g.cellSize } -> std::convertible_to<Vec2>;
    { g.origin } -> std::convertible_to<Vec2>;
}
TileGroundCollider2D& addTileGround(Entity& entity, const Grid& grid) {
    return addTileGround(entity, TileGrid{grid.columns, grid.rows, grid.cellSize, grid.origin,
                                          [&grid](int col, int row) { return grid.at(col, row); }});
}

/// A new root entity "Ground" at the origin, on `layer` (0-31), carrying the ground of
/// `grid`.
Entity& buildTileGround(World& world, const TileGrid& grid, int layer);

}  // namespace engine
