// The options sheet's hint that the preferences changed: an open message view
// redraws its rows with the new colours when it hears it, and only then.
#include <windows.h>
#include <gtest/gtest.h>
#include "Document.h"
#include "MessageViewHarness.h"
#include "ScreenPixels.h"
#include "Settings.h"
#include "TestSupport.h"
#include "resource.h"

namespace {
int CountColour(const testsupport::PixelImage& image, COLORREF colour) {
    int count = 0;
    for (COLORREF pixel : image.pixels) count += pixel == colour;
    return count;
}

bool ListShows(HWND list, COLORREF colour) {
    return testsupport::PumpUntil([&] { return CountColour(testsupport::CaptureClient(list), colour) > 50; }, 5000);
}
}  // namespace

TEST(OptionsHint, MessageViewRedrawsWithTheNewColoursOnTheSettingsHint) {
    Settings& settings = Settings::Instance();
    settings.ResetToDefaults();
    settings.warnBeforeClearingMessages = false;
    MessageViewHarness h;
    ASSERT_TRUE(h.Open());
    ASSERT_TRUE(h.SendPacket(h.Message(WM_SIZE), L"WM_SIZE", {L"Width: 1"}));
    ASSERT_TRUE(h.WaitForRecords(1));
    SendMessageW(h.List(), LB_SETCURSEL, 0, 0);
    h.Command(ID_TOGGLE_HIGHLIGHT);
    SendMessageW(h.List(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);  // the selection would cover the row's colour
    ASSERT_TRUE(ListShows(h.List(), settings.messageHighlightColour));

    const COLORREF chosen = RGB(0, 0, 200);
    settings.messageHighlightColour = chosen;
    // The hint of new records (without records) is no reason to redraw.
    h.Document()->UpdateAllViews(nullptr, CVistrelDocMessages::kHintNewRecords, nullptr);
    testsupport::PumpFor(300);
    EXPECT_EQ(CountColour(testsupport::CaptureClient(h.List()), chosen), 0);
    h.Document()->UpdateAllViews(nullptr, kHintSettingsChanged);
    EXPECT_TRUE(ListShows(h.List(), chosen));
    EXPECT_NE(kHintSettingsChanged, LPARAM(CVistrelDocMessages::kHintNewRecords));
    EXPECT_NE(kHintSettingsChanged, LPARAM(CVistrelDocMessages::kHintCleared));
}
