#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect.h"

/// The main menu's panel switches, and the skin lock markers shown by stored progress.
class NextandBackButton final : public engine::Component {
    SB_COMPONENT(NextandBackButton)
public:
    static constexpr int kMarkerCount = 7;
    static constexpr int kSkinEntries = 18;
    /// Progress at which each lock marker LockedSkin1 ... LockedSkin7 is shown.
    static constexpr std::array<std::int32_t, kMarkerCount> kMarkerThresholds{11, 21, 31, 41,
                                                                              51, 61, 70};

    void onStart() override;
    /// Activates every marker whose threshold the progress has reached, every frame.
    void onUpdate() override;

    void NextPage();
    void BackButton();
    void ToLevelSelect();
    void ToSkipPanel();
    void SkipBack();
    void SkinPageActive2();
    void SkinPageActive1();

private:
    std::int32_t levelPassed = 0;
    engine::EntityHandle NextPanel, PreviousPanel, SkipPanel, Menu, Skinpage1, SkinPage2;
    std::array<engine::EntityHandle, kMarkerCount> lockedSkins_;
    /// Skin1 ... Skin18: 1-9 on the skin panel's first page, 10-18 on its second.
    std::array<engine::EntityHandle, kSkinEntries> skinEntries_;
};
