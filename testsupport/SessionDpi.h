// SessionDpi: the DPI that programs started from now on take as the screen's,
// set in the current user's desktop settings ("LogPixels") for as long as the
// object lives and put back as it was when it goes. A Wine prefix reads the
// value when a program starts, so only programs started while it is set see it.
// Each test desktop has a prefix of its own: other tests never see the change.
#pragma once
#include <windows.h>

namespace testsupport {

class SessionDpi {
public:
    // Sets LogPixels to `dpi`; Applied() tells whether that worked.
    explicit SessionDpi(UINT dpi);
    ~SessionDpi();
    SessionDpi(const SessionDpi&) = delete;
    SessionDpi& operator=(const SessionDpi&) = delete;
    bool Applied() const { return applied_; }

private:
    bool applied_ = false;
    bool hadValue_ = false;
    DWORD oldValue_ = 0;
};

}  // namespace testsupport

namespace testsupport {
// Makes the calling process see every window in the pixels it is drawn in:
// a program that declares no DPI awareness is shown windows of other DPIs
// scaled to 96 DPI. Does nothing on systems without per-monitor awareness.
void SeeWindowsInTheirOwnPixels();
}  // namespace testsupport
