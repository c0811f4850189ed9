#include "game/menus/skinchangingscript.h"

std::int32_t skinchangingscript::skincounter = 1;

SB_REGISTER(skinchangingscript)
void skinchangingscript::describe(engine::Reflect<skinchangingscript>& r) {
    r.staticField("skincounter", &skinchangingscript::skincounter);
}
