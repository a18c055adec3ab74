// Sizes of a docking bar in the profile: six values per bar, each kept at
// least at the bar's minimum when read back.
#include <gtest/gtest.h>
#include <vector>
#include "CSizingControlBar.h"
#include "RegistryProfile.h"

namespace {

RegistryProfile TestProfile() {
    RegistryProfile profile;
    profile.SetRegistryKey(L"Corvane", L"VistrelBarSizeTest");
    // Each test starts from an empty profile key, so values left by an earlier run cannot pass for
    // loaded ones.
    RegDeleteTreeW(HKEY_CURRENT_USER, profile.BasePath());
    return profile;
}

// Horizontal, vertical and floating sizes, width before height.
std::vector<LONG> SizesOf(const CSizingControlBar& bar) {
    return {bar.HorzSize().cx, bar.HorzSize().cy, bar.VertSize().cx,
            bar.VertSize().cy, bar.FloatSize().cx, bar.FloatSize().cy};
}
}  // namespace

TEST(DockBarSizes, SavedSizesComeBackInTheirSection) {
    RegistryProfile profile = TestProfile();
    CSizingControlBar saved;
    saved.SetHorzSize({321, 123});
    saved.SetVertSize({222, 444});
    saved.SetFloatSize({150, 160});
    saved.SaveSizes(profile, L"BarState");
    // Sizes are saved in the section named by the prefix plus "-SCBar-0", one value per width or
    // height.
    EXPECT_EQ(profile.GetInt(L"BarState-SCBar-0", L"sizeHorzCX", 0), 321);
    EXPECT_EQ(profile.GetInt(L"BarState-SCBar-0", L"sizeVertCY", 0), 444);

    CSizingControlBar loaded;
    loaded.LoadSizes(profile, L"BarState");
    EXPECT_EQ(SizesOf(loaded), (std::vector<LONG>{321, 123, 222, 444, 150, 160}));
}

TEST(DockBarSizes, StoredValuesBelowTheMinimumGiveTheMinimum) {
    RegistryProfile profile = TestProfile();
    const wchar_t* names[] = {L"sizeHorzCX", L"sizeHorzCY", L"sizeVertCX", L"sizeVertCY", L"sizeFloatCX", L"sizeFloatCY"};
    // Each stored value is checked against the minimum of 40: 5, -3, 0 and 39 come back as 40, 40
    // is kept, and 1000 comes back unchanged.
    const int stored[] = {5, -3, 0, 39, 40, 1000};
    for (int i = 0; i < 6; ++i) profile.WriteInt(L"BarState-SCBar-0", names[i], stored[i]);
    CSizingControlBar loaded;
    loaded.LoadSizes(profile, L"BarState");
    EXPECT_EQ(SizesOf(loaded), (std::vector<LONG>{40, 40, 40, 40, 40, 1000}));
}
