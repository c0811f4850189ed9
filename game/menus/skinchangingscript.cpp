/*
 * Applies a chosen skin to the running game. The skin number picks a table row, whose set values
 * overwrite the shared run speed, health and health class; then the matching object is shown and
 * the other skins' objects are hidden. The number and those values are static, so they outlive a
 * scene while its objects do not, and onStart replays the stored number on the new objects.
 */
#include "game/menus/skinchangingscript.h"

#include <optional>
#include <string>

#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"

std::int32_t skinchangingscript::skincounter = 1;

namespace {
// What choosing a skin writes into the run state; an empty value is left as it was.
struct SkinRow {
    bool adFirst;  // asks for a rewarded video before anything else
    std::optional<float> runSpeed;
    std::optional<std::int32_t> health;
    std::optional<std::int32_t> healthClass;
};

// Index 0 is skin 1.
// clang-format off
const std::array<SkinRow, skinchangingscript::kSkinCount> kSkinTable{{
    /*  1 */ {false, {}, {}, {}},
    /*  2 */ {false, {}, 100, 2},
    /*  3 */ {false, {}, 90, 1},
    /*  4 */ {false, 125.0f, 110, 6},
    /*  5 */ {true, {}, {}, {}},
    /*  6 */ {false, 110.0f, 110, 3},
    /*  7 */ {false, 120.0f, 130, 6},
    /*  8 */ {true, {}, {}, {}},
    /*  9 */ {true, {}, {}, {}},
    /* 10 */ {true, {}, {}, {}},
    /* 11 */ {true, {}, {}, {}},
    /* 12 */ {false, 120.0f, 120, 5},
    /* 13 */ {true, {}, {}, {}},
    /* 14 */ {true, {}, {}, {}},
    /* 15 */ {true, {}, {}, {}},
    /* 16 */ {true, 210.0f, 1000, {}},
    /* 17 */ {true, {}, {}, {}},
    /* 18 */ {true, {}, {}, {}},
    /* 19 */ {true, {}, {}, {}},
}};
// clang-format on
}  // namespace

SB_REGISTER(skinchangingscript)
void skinchangingscript::describe(engine::Reflect<skinchangingscript>& r) {
    using Self = skinchangingscript;
    // The lambdas capture n by value because they can run long after the loop has ended.
    for (int n = 1; n <= kSkinCount; ++n) {
        const std::string index = std::to_string(n);
        r.fieldAt<engine::EntityHandle>(
            ("Skin" + index).c_str(),
            [n](Self& s) -> engine::EntityHandle& { return s.skins_[n - 1]; });
    }
    r.staticField("skincounter", &Self::skincounter);
    for (int n = 1; n <= kSkinCount; ++n)
        r.methodFn(("Skin" + std::to_string(n) + "Active").c_str(), engine::MethodInfo::Arg::None,
                   [n](Self& s, int) { s.activateSkin(n); });
}

void skinchangingscript::onStart() {
    // activateSkin takes 1 to 19 as given, so the range is tested here: with 0 or 20 in
    // skincounter, which reflection exposes, the scene's objects stay as they were.
    if (skincounter >= 1 && skincounter <= kSkinCount) activateSkin(skincounter);
}

void skinchangingscript::activateSkin(int number) {
    const SkinRow& row = kSkinTable[number - 1];
    if (row.adFirst) AdManagerAdmob::requestRewarded();
    skincounter = number;
    // An empty column keeps the value already there: choosing skin 4 and then 2 gives health 100
    // and class 2 but still runs at 125.
    if (row.runSpeed) PlayerMovement::runSpeed = *row.runSpeed;
    if (row.health) Attack::health4player = *row.health;
    if (row.healthClass) Attack::SkinSelect = *row.healthClass;
    for (int k = 1; k <= kSkinCount; ++k)
        if (engine::Entity* skin = skins_[k - 1].get()) skin->setActive(k == number);
}
