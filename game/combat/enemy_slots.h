#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The seven enemy kinds and their 52 slots. A level names each enemy after its slot:
/// the first slot of a kind has the bare name ("Zombie"), the others append 2, 3, ...
struct EnemyKind {
    const char* slotName;     ///< "Zombie" -> Zombie, Zombie2 ... Zombie8
    const char* counterName;  ///< health counter fields: zombiehealth, zombiehealth2 ...
    const char* objectName;   ///< object fields: ZombieGameObject, ZombieGameObject2 ...
    int slots;
    std::int32_t health;
};

/// Kinds in the order the hit table tests them.
inline constexpr std::array<EnemyKind, 7> kEnemyKinds{{
    {"Zombie", "zombiehealth", "ZombieGameObject", 8, 40},
    {"EnderMan", "endermanhealth", "EndermanGameObject", 8, 70},
    {"BlackSkeleton", "blackskelehealth", "BlackSkeletonObj", 8, 80},
    {"WitherBoss", "witherhealth", "Wither", 5, 150},
    {"Skeleton", "whiteskelehealth", "WhiteSkeletonObj", 8, 60},
    {"Ghast", "ghasthealth", "GhastObj", 7, 70},
    {"Blaze", "blazehealth", "BlazeObj", 8, 80},
}};

inline constexpr int kEnemySlotCount = 52;

/// One row of the hit table: its kind and its number within the kind (1-based).
struct EnemySlot {
    const EnemyKind* kind;
    int number;
    /// Name, counter field or object field for this slot: base, or base + number.
    static std::string numbered(const char* base, int number) {
        return number == 1 ? std::string(base) : std::string(base) + std::to_string(number);
    }
    std::string name() const { return numbered(kind->slotName, number); }
    std::string counterField() const { return numbered(kind->counterName, number); }
    std::string objectField() const { return numbered(kind->objectName, number); }
};

/// The 52 rows in hit-table order.
const std::array<EnemySlot, kEnemySlotCount>& enemySlots();

/// The 52 slot names in hit-table order.
const std::array<std::string, kEnemySlotCount>& enemySlotNames();

/// The row whose name is exactly `name`, or -1.
int enemySlotByName(std::string_view name);
