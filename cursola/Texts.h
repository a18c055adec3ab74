// Cursola's user texts.
#pragma once

namespace cursola {

constexpr wchar_t kWindowClass[] = L"Cursola";
constexpr wchar_t kWindowTitle[] = L"Cursola - winapi Version";
constexpr wchar_t kInitialCoordinates[] = L"Die X-Koordinate: 0, die Y-Koordinate 0";
constexpr wchar_t kCoordinatesFormat[] = L"Die X-Koordinate: %d, die Y-Koordinate %d";
constexpr wchar_t kHookFailedText[] = L"FEHLER";
constexpr wchar_t kHookFailedCaption[] = L"Kann Mousehook nicht regestrieren!";

}  // namespace cursola
