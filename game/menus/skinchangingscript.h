#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect.h"

/// Skin selection: shows one of 19 skin objects and writes the skin's run-state values.
/// Every scene that carries it applies the chosen skin again when it first runs.
class skinchangingscript final : public engine::Component {
    SB_COMPONENT(skinchangingscript)
public:
    static constexpr int kSkinCount = 19;

    /// Applies the chosen skin again, its ad request included.
    void onStart() override;
    /// The handler of skin `number` (1 to 19): SkinNActive.
    void activateSkin(int number);

private:
    /// The chosen skin, 1 to 19, for the whole process.
    static std::int32_t skincounter;
    /// Skin1 ... Skin19: the objects that show each skin.
    std::array<engine::EntityHandle, kSkinCount> skins_;
};
