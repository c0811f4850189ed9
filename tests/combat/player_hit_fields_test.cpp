// PlayerHit's registered fields: the 52 counters, hitPicture and the 52 object fields
// under their names, in the class's declared orders, and the counters' initial values.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect.h"
#include "game/combat/player_hit.h"
#include "hit_table_rows.h"

namespace {

// base, base2 ... baseN
void numbered(std::vector<std::string>& out, const std::string& base, int count) {
    // The count includes the unnumbered first name: GhastObj with 7 gives GhastObj and then
    // GhastObj2 to GhastObj7.
    out.push_back(base);
    for (int n = 2; n <= count; ++n) out.push_back(base + std::to_string(n));
}

// Two lists are needed because the kinds come in a different order in each: blackskelehealth is
// last among the counters, while BlackSkeletonObj is fourth among the objects. With hitPicture
// between them they make 105 names.
std::vector<std::string> declaredOrder() {
    std::vector<std::string> names;
    const std::pair<const char*, int> counters[] = {
        {"zombiehealth", 8}, {"endermanhealth", 8},   {"ghasthealth", 7},     {"blazehealth", 8},
        {"witherhealth", 5}, {"whiteskelehealth", 8}, {"blackskelehealth", 8}};
    const std::pair<const char*, int> objects[] = {
        {"ZombieGameObject", 8}, {"EndermanGameObject", 8}, {"GhastObj", 7},
        {"BlackSkeletonObj", 8}, {"WhiteSkeletonObj", 8},   {"Wither", 5},
        {"BlazeObj", 8}};
    for (const auto& [base, count] : counters) numbered(names, base, count);
    names.push_back("hitPicture");
    for (const auto& [base, count] : objects) numbered(names, base, count);
    return names;
}

TEST(PlayerHitFields, CountersThenTheEffectThenTheObjectsInTheDeclaredOrders) {
    const engine::ClassInfo& info = PlayerHit::staticClassInfo();
    std::vector<std::string> registered;
    for (const engine::FieldInfo& f : info.fields) registered.push_back(f.name);
    // Comparing the whole lists catches a missing, extra or swapped field at once.
    EXPECT_EQ(registered, declaredOrder());
    for (const engine::FieldInfo& f : info.fields) {
        // The kind is told from the name: each counter's name contains health in lower case, and
        // no other field's does. A new field that breaks this pattern needs its own case here.
        const bool counter = f.name.find("health") != std::string::npos;
        const engine::FieldKind expected = counter                  ? engine::FieldKind::Int
                                           : f.name == "hitPicture" ? engine::FieldKind::TemplateRef
                                                                    : engine::FieldKind::EntityRef;
        EXPECT_EQ(f.kind, expected) << f.name;
    }
}

TEST(PlayerHitFields, EveryCounterStartsAtItsKindsHealthAndEveryObjectFieldEmpty) {
    const PlayerHit hit;
    const engine::ClassInfo& info = PlayerHit::staticClassInfo();
    for (const combat_test::HitRow& row : combat_test::kHitTable) {
        const engine::FieldInfo* counter = info.field(row.counter);
        // This has to stop the test, because the next line uses the pointer.
        ASSERT_NE(counter, nullptr) << row.counter;
        EXPECT_EQ(std::get<std::int32_t>(counter->get(hit)), row.initial) << row.counter;
        // Ties the table to the component's damage per strike, so changing either one alone fails
        // here; a zombie's 40 is 8 hits of 5.
        EXPECT_EQ(row.initial, row.hits * PlayerHit::kDamage) << row.name;
        const engine::FieldInfo* object = info.field(row.object);
        ASSERT_NE(object, nullptr) << row.object;
        EXPECT_EQ(std::get<engine::EntityHandle>(object->get(hit)).get(), nullptr) << row.object;
    }
}

// The field description is shared by the class, but set and get work on the object passed in, so
// lowering the counter in one leaves the other at 150.
TEST(PlayerHitFields, EachInstanceKeepsItsOwnCounters) {
    PlayerHit a;
    const PlayerHit b;
    const engine::FieldInfo* counter = PlayerHit::staticClassInfo().field("witherhealth3");
    counter->set(a, std::int32_t{5});
    EXPECT_EQ(std::get<std::int32_t>(counter->get(a)), 5);
    EXPECT_EQ(std::get<std::int32_t>(counter->get(b)), 150);
}

}  // namespace
