// props_fill_bench: fills the three built-in templates for a window of this
// process and for a window of a separate helper process, and prints the
// time per fill. The other process's window is what the picker and the
// quick info bar describe; every query to it crosses processes.
#include <windows.h>
#include <cstdio>
#include <string>
#include "../BenchClock.h"
#include "FillWindowTemplate.h"
#include "HtmlTemplates.h"
#include "TestSupport.h"

namespace {
const int kRounds = 200;

double MsPerFill(const WString& page, HWND window) {
    double start = NowMs();
    for (int i = 0; i < kRounds; ++i) {
        WString filled = page;
        FillWindowTemplate(filled, window, L"<br>");
    }
    return (NowMs() - start) / kRounds;
}

double MsPerLoad(HtmlTemplateKind kind) {
    double start = NowMs();
    for (int i = 0; i < kRounds; ++i) LoadHtmlTemplate(kind);
    return (NowMs() - start) / kRounds;
}
}  // namespace

int wmain() {
    testsupport::TestWindow local(L"PropsBenchLocal", L"local window");
    testsupport::HelperProcess helper;
    std::string ready;
    if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")) ||
        !helper.ReadLine(ready, 10000)) {
        fprintf(stderr, "WindowHelper.exe did not start\n");
        return 1;
    }
    HWND remote = testsupport::WindowFromHex(helper.Ask("create PropsBenchRemote remote window"));
    testsupport::PumpFor(300);
    const struct {
        const char* name;
        HtmlTemplateKind kind;
    } kTemplates[] = {{"TrackTip", HtmlTemplateKind::TrackTip},
                      {"WindowInfo", HtmlTemplateKind::WindowInfo},
                      {"Properties", HtmlTemplateKind::Properties}};
    printf("%d fills each; milliseconds per fill\n", kRounds);
    printf("%-12s %12s %14s %14s\n", "template", "load", "this process", "other process");
    for (const auto& t : kTemplates) {
        WString page = LoadHtmlTemplate(t.kind);
        printf("%-12s %12.3f %14.3f %14.3f\n", t.name, MsPerLoad(t.kind), MsPerFill(page, local),
               MsPerFill(page, remote));
    }
    printf("\n%-24s %14s %14s\n", "placeholder alone", "this process", "other process");
    for (const wchar_t* placeholder :
         {L"$window-classname$", L"$window-text$", L"$window-rect$", L"$window-style$", L"$window-style-ex$",
          L"$window-owner-module$", L"$window-properties$", L"$window-class-specific$"}) {
        printf("%-24S %14.3f %14.3f\n", placeholder, MsPerFill(placeholder, local), MsPerFill(placeholder, remote));
    }
    helper.Ask("quit");
    return 0;
}
