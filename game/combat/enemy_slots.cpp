/*
 * Expands the kind table into one row per enemy and finds rows by name. Both tables are built on
 * first use and share the same index.
 */
#include "game/combat/enemy_slots.h"

const std::array<EnemySlot, kEnemySlotCount>& enemySlots() {
    static const auto rows = [] {
        std::array<EnemySlot, kEnemySlotCount> out{};
        int row = 0;
        // The slots of all kinds must add up to kEnemySlotCount (8+8+8+5+8+7+8 = 52); a larger sum
        // would write past the array, a smaller one would leave rows with a null kind.
        for (const EnemyKind& kind : kEnemyKinds)
            for (int n = 1; n <= kind.slots; ++n) out[row++] = {&kind, n};
        return out;
    }();
    return rows;
}

const std::array<std::string, kEnemySlotCount>& enemySlotNames() {
    static const auto names = [] {
        std::array<std::string, kEnemySlotCount> out;
        for (int i = 0; i < kEnemySlotCount; ++i) out[i] = enemySlots()[i].name();
        return out;
    }();
    return names;
}

int enemySlotByName(std::string_view name) {
    for (int i = 0; i < kEnemySlotCount; ++i)
        if (enemySlotNames()[i] == name) return i;
    return -1;
}
