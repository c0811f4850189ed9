/*
 * Holds the expected hit rules as constant data: 52 enemy slots, each linking a name to a counter,
 * its starting value, the hits it takes and the field of the object to remove. Counters and
 * objects are given as field names, so a test finds them through the class's reflection, and a
 * misspelt name shows up as a missing field when the test runs, not when it is compiled. Nothing
 * here is computed or changed, and the table can be included by several test files because it is
 * inline.
 */
#pragma once

// The hit table as the game's rules state it, written out row by row so the tests do
// not lean on the component's own table: the name compared, the counter field, its
// initial value, the hits that bring it to 0, and the object field removed then.

#include <array>

namespace combat_test {

// The starting value and the hit count are both written down although one follows from the other,
// so a test can check them against the damage of one strike: at 5 a strike, 40 needs 8 hits and
// 150 needs 30.
struct HitRow {
    // The first enemy of a kind has no number and the second has 2, so there is no name ending in
    // 1.
    const char* name;
    const char* counter;
    int initial;
    int hits;
    const char* object;
};

// Rows are grouped by kind, in an order that differs from the order in which the component
// declares its fields, so the table must not be used to check that order. The field names do not
// follow from the enemy names either: EnderMan goes with EndermanGameObject, and WitherBoss with
// Wither. Keep the array size equal to the number of rows: one row too many does not compile, but
// one too few leaves a last row of null pointers.
inline constexpr std::array<HitRow, 52> kHitTable{{
    {"Zombie", "zombiehealth", 40, 8, "ZombieGameObject"},
    {"Zombie2", "zombiehealth2", 40, 8, "ZombieGameObject2"},
    {"Zombie3", "zombiehealth3", 40, 8, "ZombieGameObject3"},
    {"Zombie4", "zombiehealth4", 40, 8, "ZombieGameObject4"},
    {"Zombie5", "zombiehealth5", 40, 8, "ZombieGameObject5"},
    {"Zombie6", "zombiehealth6", 40, 8, "ZombieGameObject6"},
    {"Zombie7", "zombiehealth7", 40, 8, "ZombieGameObject7"},
    {"Zombie8", "zombiehealth8", 40, 8, "ZombieGameObject8"},
    {"EnderMan", "endermanhealth", 70, 14, "EndermanGameObject"},
    {"EnderMan2", "endermanhealth2", 70, 14, "EndermanGameObject2"},
    {"EnderMan3", "endermanhealth3", 70, 14, "EndermanGameObject3"},
    {"EnderMan4", "endermanhealth4", 70, 14, "EndermanGameObject4"},
    {"EnderMan5", "endermanhealth5", 70, 14, "EndermanGameObject5"},
    {"EnderMan6", "endermanhealth6", 70, 14, "EndermanGameObject6"},
    {"EnderMan7", "endermanhealth7", 70, 14, "EndermanGameObject7"},
    {"EnderMan8", "endermanhealth8", 70, 14, "EndermanGameObject8"},
    {"BlackSkeleton", "blackskelehealth", 80, 16, "BlackSkeletonObj"},
    {"BlackSkeleton2", "blackskelehealth2", 80, 16, "BlackSkeletonObj2"},
    {"BlackSkeleton3", "blackskelehealth3", 80, 16, "BlackSkeletonObj3"},
    {"BlackSkeleton4", "blackskelehealth4", 80, 16, "BlackSkeletonObj4"},
    {"BlackSkeleton5", "blackskelehealth5", 80, 16, "BlackSkeletonObj5"},
    {"BlackSkeleton6", "blackskelehealth6", 80, 16, "BlackSkeletonObj6"},
    {"BlackSkeleton7", "blackskelehealth7", 80, 16, "BlackSkeletonObj7"},
    {"BlackSkeleton8", "blackskelehealth8", 80, 16, "BlackSkeletonObj8"},
    {"WitherBoss", "witherhealth", 150, 30, "Wither"},
    {"WitherBoss2", "witherhealth2", 150, 30, "Wither2"},
    {"WitherBoss3", "witherhealth3", 150, 30, "Wither3"},
    {"WitherBoss4", "witherhealth4", 150, 30, "Wither4"},
    {"WitherBoss5", "witherhealth5", 150, 30, "Wither5"},
    {"Skeleton", "whiteskelehealth", 60, 12, "WhiteSkeletonObj"},
    {"Skeleton2", "whiteskelehealth2", 60, 12, "WhiteSkeletonObj2"},
    {"Skeleton3", "whiteskelehealth3", 60, 12, "WhiteSkeletonObj3"},
    {"Skeleton4", "whiteskelehealth4", 60, 12, "WhiteSkeletonObj4"},
    {"Skeleton5", "whiteskelehealth5", 60, 12, "WhiteSkeletonObj5"},
    {"Skeleton6", "whiteskelehealth6", 60, 12, "WhiteSkeletonObj6"},
    {"Skeleton7", "whiteskelehealth7", 60, 12, "WhiteSkeletonObj7"},
    {"Skeleton8", "whiteskelehealth8", 60, 12, "WhiteSkeletonObj8"},
    {"Ghast", "ghasthealth", 70, 14, "GhastObj"},
    {"Ghast2", "ghasthealth2", 70, 14, "GhastObj2"},
    {"Ghast3", "ghasthealth3", 70, 14, "GhastObj3"},
    {"Ghast4", "ghasthealth4", 70, 14, "GhastObj4"},
    {"Ghast5", "ghasthealth5", 70, 14, "GhastObj5"},
    {"Ghast6", "ghasthealth6", 70, 14, "GhastObj6"},
    {"Ghast7", "ghasthealth7", 70, 14, "GhastObj7"},
    {"Blaze", "blazehealth", 80, 16, "BlazeObj"},
    {"Blaze2", "blazehealth2", 80, 16, "BlazeObj2"},
    {"Blaze3", "blazehealth3", 80, 16, "BlazeObj3"},
    {"Blaze4", "blazehealth4", 80, 16, "BlazeObj4"},
    {"Blaze5", "blazehealth5", 80, 16, "BlazeObj5"},
    {"Blaze6", "blazehealth6", 80, 16, "BlazeObj6"},
    {"Blaze7", "blazehealth7", 80, 16, "BlazeObj7"},
    {"Blaze8", "blazehealth8", 80, 16, "BlazeObj8"},
}};

}  // namespace combat_test
