// The progress bar family. Its rows are plain names; the messages with
// lines of their own have their handlers in the second table.
#include <windows.h>
#include <commctrl.h>
#include "ClassDecoders.h"
#include "ControlLines.h"
#include "HookedDecoder.h"

namespace {
// clang-format off
const MessageEntry kProgressBarMessages[] = {
    {0x0401, kGroupTableRow, kFamilyProgressBar, L"PBM_SETRANGE", nullptr, nullptr},
    {0x0402, kGroupTableRow, kFamilyProgressBar, L"PBM_SETPOS", nullptr, nullptr},
    {0x0403, kGroupTableRow, kFamilyProgressBar, L"PBM_DELTAPOS", nullptr, nullptr},
    {0x0404, kGroupTableRow, kFamilyProgressBar, L"PBM_SETSTEP", nullptr, nullptr},
    {0x0405, kGroupTableRow, kFamilyProgressBar, L"PBM_STEPIT", nullptr, nullptr},
    {0x0406, kGroupTableRow, kFamilyProgressBar, L"PBM_SETRANGE32", nullptr, nullptr},
    {0x0407, kGroupTableRow, kFamilyProgressBar, L"PBM_GETRANGE", nullptr, nullptr},
    {0x0408, kGroupTableRow, kFamilyProgressBar, L"PBM_GETPOS", nullptr, nullptr},
    {0x0409, kGroupTableRow, kFamilyProgressBar, L"PBM_SETBARCOLOR", nullptr, nullptr},
};
// clang-format on

void DecodeSetRange(DecodedMessage& message) {
    // PBM_SETRANGE packs both limits into lParam as 16-bit halves: 0x00640000 gives minimum 0 and
    // maximum 100. LOWORD and HIWORD are unsigned, so a limit never shows as negative.
    message.AddFormattedLine(L"Minimum: %d", LOWORD(message.lParam));
    message.AddFormattedLine(L"Maximum: %d", HIWORD(message.lParam));
}

void ReturnOldRange(DecodedMessage& message, LRESULT result) {
    // The previous range comes back packed the same way, with the minimum in the low word and the
    // maximum in the high word.
    message.AddFormattedLine(L"Old minimum: %d", LOWORD(result));
    message.AddFormattedLine(L"Old maximum: %d", HIWORD(result));
}

void DecodeSetPos(DecodedMessage& message) { message.AddFormattedLine(L"Position: %d", WInt(message)); }
void DecodeDeltaPos(DecodedMessage& message) { message.AddFormattedLine(L"Delta: %d", WInt(message)); }
void DecodeSetStep(DecodedMessage& message) { message.AddFormattedLine(L"Step: %d", WInt(message)); }

// Shared by PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT, each of which returns the position before its
// change.
void ReturnOldPosition(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Old position: %d", RInt(result));
}

void ReturnOldStep(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Old step: %d", RInt(result)); }

// Unlike PBM_SETRANGE, each limit here takes a whole parameter, so limits beyond 16 bits are shown
// in full.
void DecodeSetRange32(DecodedMessage& message) {
    message.AddFormattedLine(L"Minimum: %d", WInt(message));
    message.AddFormattedLine(L"Maximum: %d", LInt(message));
}

// The result still packs the old range into 16-bit halves, so an old maximum of 70000 would read
// as 4464. That is why the labels say 16 bits.
void ReturnOldRange16(DecodedMessage& message, LRESULT result) {
    message.AddFormattedLine(L"Old minimum (16bits): %d", LOWORD(result));
    message.AddFormattedLine(L"Old maximum (16bits): %d", HIWORD(result));
}

void DecodeGetRange(DecodedMessage& message) {
    // A nonzero wParam asks for the lower limit. ReturnGetRange calls this again so that the
    // result lines repeat which limit was asked for.
    message.AddLine(message.wParam ? L"Get lower limit" : L"Get upper limit");
}

void ReturnGetRange(DecodedMessage& message, LRESULT result) {
    DecodeGetRange(message);
    // With no PBRANGE pointer, only the result carries the chosen limit. Otherwise the record the
    // call filled holds both limits, and they are read after the call.
    if (!message.lParam) {
        message.AddFormattedLine(L"Limit: %d", RInt(result));
        return;
    }
    PBRANGE range;
    if (!message.ReadParam(message.lParam, range, L"PBRANGE")) return;
    message.AddFormattedLine(L"Lower limit: %d", range.iLow);
    message.AddFormattedLine(L"Upper limit: %d", range.iHigh);
}

void ReturnGetPos(DecodedMessage& message, LRESULT result) { message.AddFormattedLine(L"Position: %d", RInt(result)); }

void AddBarColourLine(DecodedMessage& message, const wchar_t* label, COLORREF colour) {
    // CLR_DEFAULT is named as such rather than passed on as a colour value.
    if (colour == CLR_DEFAULT) {
        message.AddFormattedLine(L"%s: Default", label);
    } else {
        AddColourLine(message, label, colour);
    }
}

void DecodeSetBarColour(DecodedMessage& message) {
    // PBM_SETBARCOLOR gives the new colour in lParam and returns the old one, so both sides share
    // AddBarColourLine.
    AddBarColourLine(message, L"Colour", static_cast<COLORREF>(message.lParam));
}

void ReturnSetBarColour(DecodedMessage& message, LRESULT result) {
    AddBarColourLine(message, L"Old colour", static_cast<COLORREF>(result));
}

// clang-format off
const SpecialHandler kProgressBarHandlers[] = {
    {PBM_SETRANGE, DecodeSetRange, ReturnOldRange},
    {PBM_SETPOS, DecodeSetPos, ReturnOldPosition},
    {PBM_DELTAPOS, DecodeDeltaPos, ReturnOldPosition},
    {PBM_SETSTEP, DecodeSetStep, ReturnOldStep},
    {PBM_STEPIT, nullptr, ReturnOldPosition},
    {PBM_SETRANGE32, DecodeSetRange32, ReturnOldRange16},
    {PBM_GETRANGE, DecodeGetRange, ReturnGetRange},
    {PBM_GETPOS, nullptr, ReturnGetPos},
    {PBM_SETBARCOLOR, DecodeSetBarColour, ReturnSetBarColour},
};
// clang-format on
}  // namespace

// Rows named in kProgressBarHandlers get the lines above before the call, after it, or both.
// PBM_STEPIT and PBM_GETPOS decode nothing beforehand because their parameters carry no data.
MessageTypeDecoder* CreateProgressBarDecoder() {
    return MakeHookedDecoder(kProgressBarMessages, L"Progress bar", kProgressBarHandlers);
}
