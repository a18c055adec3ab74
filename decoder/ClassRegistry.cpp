// To add a class decoder: write its table (classes/), a factory in
// classes/ClassDecoders.h, and one row per window class name below.
#include "ClassRegistry.h"
#include "CMessageDecoder.h"
#include "classes/ClassDecoders.h"

namespace {
struct ClassDecoderRow {
    const wchar_t* className;
    MessageTypeDecoder* (*create)();
};

// In registration order; class names compare without regard to case.
const ClassDecoderRow kStandardClasses[] = {
    {L"Button", CreateButtonDecoder},
    {L"msctls_trackbar32", CreateTrackBarDecoder},
    {L"ToolbarWindow32", CreateToolbarDecoder},
    {L"Listbox", CreateListBoxDecoder},
    {L"COMBOBOX", CreateComboBoxDecoder},
    {L"Edit", CreateEditDecoder},
    {L"RichEditCEA", CreateEditDecoder},
    {L"RichEditCEW", CreateEditDecoder},
    {L"RichEdit20A", CreateEditDecoder},
    {L"RICHEDIT", CreateEditDecoder},
    {L"RichEdit20W", CreateEditDecoder},
    {L"SCROLLBAR", CreateScrollBarDecoder},
    {L"STATIC", CreateStaticDecoder},
    {L"SysHeader32", CreateHeaderDecoder},
    {L"tooltips_class32", CreateTooltipDecoder},
    {L"msctls_progress32", CreateProgressBarDecoder},
    {L"ReBarWindow32", CreateRebarDecoder},
    {L"SysAnimate32", CreateAnimationDecoder},
    {L"SysTreeView32", CreateTreeViewDecoder},
    {L"SysListView32", CreateListViewDecoder},
    {L"msctls_updown", CreateUpDownDecoder},
    {L"msctls_updown32", CreateUpDownDecoder},
    {L"SysMonthCal32", CreateMonthCalendarDecoder},
    {L"SysPager", CreatePagerDecoder},
    {L"msctls_statusbar32", CreateStatusBarDecoder},
    {L"ComboBoxEx32", CreateComboBoxExDecoder},
    {L"SysTabControl32", CreateTabDecoder},
    {L"SysDateTimePick32", CreateDateTimeDecoder},
    {L"SysIPAddress32", CreateIpAddressDecoder},
    {L"msctls_hotkey32", CreateHotKeyDecoder},
};
}  // namespace

void RegisterStandardClassDecoders(CMessageDecoder& decoder) {
    for (const ClassDecoderRow& row : kStandardClasses) decoder.RegisterClassDecoder(row.className, row.create());
}
