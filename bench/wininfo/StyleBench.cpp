// Measures reading styles.xml into the style table and turning style values
// into names, over values of the kinds real desktops hold.
#include "StringUtil.h"
#include "StyleTable.h"
#include "XmlFile.h"
#include <chrono>
#include <cstdio>

namespace {
constexpr int kLoads = 50;
constexpr int kValues = 100000;

struct Sample {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Typical windows: top-level frames, dialogs, and the common controls in them.
const Sample kSamples[] = {
    {L"MainFrame", 0x16CF0000, 0x00040100},      {L"#32770", 0x94C800C4, 0x00010101},
    {L"Button", 0x50010000, 0x00000004},         {L"Button", 0x50010003, 0x00000000},
    {L"Edit", 0x50810080, 0x00000204},           {L"Edit", 0x50B100C4, 0x00000200},
    {L"Static", 0x50000300, 0x00000000},         {L"ComboBox", 0x50210003, 0x00000000},
    {L"ListBox", 0x50A10101, 0x00000200},        {L"SysListView32", 0x5001004D, 0x00000200},
    {L"SysTreeView32", 0x50010027, 0x00000200},  {L"ToolbarWindow32", 0x56001B4D, 0x00000000},
    {L"msctls_statusbar32", 0x54000100, 0x00000000}, {L"SysTabControl32", 0x54010240, 0x00000000},
    {L"tooltips_class32", 0x84800003, 0x00080088}, {L"UnknownClass", 0x4400FFFF, 0x00000000},
};
constexpr int kSampleCount = sizeof kSamples / sizeof kSamples[0];

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int wmain() {
    WString folder = ModuleDirectory(nullptr);
    WString path = folder + L"\\xml-files\\styles.xml";

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoads; ++i) {
        if (!LoadXmlFile(path)) {
            wprintf(L"cannot read %s\n", path.c_str());
            return 1;
        }
    }
    double parseSeconds = SecondsSince(start) / kLoads;

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoads; ++i) {
        FreeStyleTable();
        LoadStyleTableFromFolder(folder);
    }
    double loadSeconds = SecondsSince(start) / kLoads;
    size_t entries = ListGenericStyles().GetSize() + ListGenericExStyles().GetSize();

    size_t characters = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kValues; ++i) {
        const Sample& sample = kSamples[i % kSampleCount];
        // Vary the low bits a little so that not every value is the same text.
        DWORD style = sample.style ^ (static_cast<DWORD>(i / kSampleCount) & 0x3);
        characters += FormatClassStyleValue(sample.className, style, L" | ").GetLength();
    }
    double formatSeconds = SecondsSince(start) / kValues;

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kValues; ++i) {
        characters += FormatExStyleValue(kSamples[i % kSampleCount].exStyle, L" | ").GetLength();
    }
    double formatExSeconds = SecondsSince(start) / kValues;

    wprintf(L"styles.xml parse (LoadXmlFile):       %8.3f ms per load (%d loads)\n", parseSeconds * 1e3, kLoads);
    wprintf(L"style table load (parse + fill):      %8.3f ms per load (%d generic entries)\n", loadSeconds * 1e3,
            int(entries));
    wprintf(L"style value to names (generic+class): %8.3f us per value (%d values)\n", formatSeconds * 1e6, kValues);
    wprintf(L"extended style value to names:        %8.3f us per value (%d values)\n", formatExSeconds * 1e6,
            kValues);
    wprintf(L"(%u characters formatted)\n", unsigned(characters));
    return 0;
}
