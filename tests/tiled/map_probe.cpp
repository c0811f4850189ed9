/*
 * Registers two components for the map tests and binds six MapProbe fields to the names reflection
 * knows them by; MapTag exposes none.
 */
#include "tiled/map_probe.h"

namespace tiled_test {

SB_REGISTER(MapTag)
void MapTag::describe(engine::Reflect<MapTag>&) {}

SB_REGISTER(MapProbe)
void MapProbe::describe(engine::Reflect<MapProbe>& r) {
    r.field("count", &MapProbe::count)
        .field("speed", &MapProbe::speed)
        .field("armed", &MapProbe::armed)
        .field("note", &MapProbe::note)
        .field("target", &MapProbe::target)
        .field("partner", &MapProbe::partner);
}

}  // namespace tiled_test
