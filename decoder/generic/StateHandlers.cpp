/*
 * Turns the parameters and return values of focus, enable, show, session-end, activation,
 * notify-format and UI-state messages into text lines on a DecodedMessage. The Decode functions
 * read only wParam and lParam, and the Return functions also take the handler's LRESULT. Value
 * tables hold whole line texts and are searched for an exact match, while the UI-state table is
 * joined bit by bit with JoinFlagNames.
 */
#include "GenericHandlers.h"
#include "HandlerLines.h"

namespace {
// Each entry is the whole line text, so a matched lParam is added as it stands; a value of 0 means
// an explicit ShowWindow call.
const ValueName kShowReasons[] = {
    {0, L"Reason: ShowWindow called"},    {SW_PARENTCLOSING, L"Reason: SW_PARENTCLOSING"},
    {SW_OTHERZOOM, L"Reason: SW_OTHERZOOM"}, {SW_PARENTOPENING, L"Reason: SW_PARENTOPENING"},
    {SW_OTHERUNZOOM, L"Reason: SW_OTHERUNZOOM"},
};

const ValueName kFormatCommands[] = {
    {NF_QUERY, L"Command: NF_QUERY"},
    {NF_REQUERY, L"Command: NF_REQUERY"},
};

const ValueName kFormatResults[] = {
    {0, L"Result: Error"},
    {NFR_ANSI, L"Result: Ansi"},
    {NFR_UNICODE, L"Result: Unicode"},
};

const FlagName kUiStates[] = {
    {UISF_HIDEFOCUS, L"UISF_HIDEFOCUS"},
    {UISF_HIDEACCEL, L"UISF_HIDEACCEL"},
    {UISF_ACTIVE, L"UISF_ACTIVE"},
};

// Only this bit of lParam is tested: with it clear DecodeQueryEndSession adds no line at all, and
// other bits never add one.
constexpr ULONG_PTR kLogOffBit = 0x80000000;
}  // namespace

void DecodeSetFocus(DecodedMessage& message) {
    message.AddFormattedLine(L"HWND losing focus: 0x%08I64x", Hex64(message.wParam));
}

void DecodeKillFocus(DecodedMessage& message) {
    message.AddFormattedLine(L"HWND receiving focus: 0x%08I64x", Hex64(message.wParam));
}

void DecodeEnable(DecodedMessage& message) {
    message.AddLine(message.wParam ? L"Window: Enabled" : L"Window: Disabled");
}

void DecodeShowWindow(DecodedMessage& message) {
    AddLowerTrueFalseLine(message, L"Showing", message.wParam != 0);
    AddValueLine(message, message.lParam, kShowReasons);
}

void DecodeQueryEndSession(DecodedMessage& message) {
    if (message.lParam & kLogOffBit) message.AddLine(L"Logging off");
}

void ReturnCanTerminate(DecodedMessage& message, LRESULT result) {
    message.AddTrueFalseLine(L"Can terminate", result != 0);
}

void DecodeActivateApp(DecodedMessage& message) {
    AddLowerTrueFalseLine(message, L"Activated", message.wParam != 0);
    message.AddFormattedLine(L"Thread ID: 0x%08I64x", Hex64(message.lParam));
}

void DecodeNcActivate(DecodedMessage& message) {
    AddLowerTrueFalseLine(message, L"Draw activated", message.wParam != 0);
}

// Only a caption drawn inactive asks whether the default handling may go on.
void ReturnNcActivate(DecodedMessage& message, LRESULT result) {
    if (message.wParam == 0) AddLowerTrueFalseLine(message, L"Proceed with default", result != 0);
}

void DecodeNotifyFormat(DecodedMessage& message) {
    // An lParam that is in neither entry is printed as a signed int, e.g. lParam 5 gives "Command:
    // Unknown 5".
    if (const wchar_t* line = FindValueName(message.lParam, kFormatCommands)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(L"Command: Unknown %d", static_cast<int>(message.lParam));
    }
    message.AddFormattedLine(L"hwndFrom: 0x%08I64x", Hex64(message.wParam));
}

void ReturnNotifyFormat(DecodedMessage& message, LRESULT result) {
    // A result of 0 matches "Result: Error"; any value outside the table is printed as a number,
    // e.g. 7 gives "Result: Unknown 7".
    if (const wchar_t* line = FindValueName(result, kFormatResults)) {
        message.AddLine(line);
    } else {
        message.AddFormattedLine(L"Result: Unknown %d", static_cast<int>(result));
    }
}

void DecodeQueryUiState(DecodedMessage& message) { message.AddLine(L"No parameters"); }

void ReturnQueryUiState(DecodedMessage& message, LRESULT result) {
    // Zero is written out as "Result: 0" because JoinFlagNames gives an empty string when no bit
    // matches.
    if (result == 0) {
        message.AddLine(L"Result: 0");
    } else {
        message.AddLine(JoinFlagNames(result, kUiStates));
    }
}
