// A program without the built-in pages (this test has none in its
// resources) and without user files shows each kind's fixed line.
#include <windows.h>
#include <gtest/gtest.h>
#include "HtmlTemplates.h"
#include "TestSupport.h"

TEST(props_fallback, each_kind_has_its_fixed_text_when_file_and_resource_are_missing) {
    std::wstring empty = testsupport::MakeTempFolder(L"no-templates");
    const struct {
        HtmlTemplateKind kind;
        const wchar_t* text;
    } kKinds[] = {
        {HtmlTemplateKind::Properties, L"<body bgcolor=white>Can't load properties HTML</body>"},
        {HtmlTemplateKind::TrackTip, L"<body bgcolor=white>Can't load tracktip HTML</body>"},
        {HtmlTemplateKind::WindowInfo, L"<body bgcolor=white>Can't load tracktip HTML</body>"},
    };
    for (const auto& k : kKinds) EXPECT_STREQ(LoadHtmlTemplateFrom(k.kind, empty.c_str()).c_str(), k.text);
    // A user file still counts without the resources.
    testsupport::WriteFileBytes(testsupport::JoinPath(empty, L"TrackTip.HTML"), "<p>$window-size$</p>");
    EXPECT_STREQ(LoadHtmlTemplateFrom(HtmlTemplateKind::TrackTip, empty.c_str()).c_str(), L"<p>$window-size$</p>");
    testsupport::DeleteFolderTree(empty);
}
