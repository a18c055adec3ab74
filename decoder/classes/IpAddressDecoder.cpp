// The IP address family: its table carries the handlers.
#include "ClassDecoders.h"
#include "ControlLines.h"

namespace {
// Most significant byte first, as the control packs the fields.
void AddAddressLine(DecodedMessage& message, DWORD address) {
    message.AddFormattedLine(L"IP Address: %d.%d.%d.%d", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                             (address >> 8) & 0xFF, address & 0xFF);
}

// Only the low 32 bits of lParam hold the packed address, e.g. 0xC0A80001 prints as 192.168.0.1.
void DecodeSetAddress(DecodedMessage& message) { AddAddressLine(message, static_cast<DWORD>(message.lParam)); }

void ReturnGetAddress(DecodedMessage& message, LRESULT result) {
    DWORD address;
    // lParam points to where the control stores the address, so it is read after the call. The
    // non-blank field count is printed even when that read fails.
    if (message.ReadParam(message.lParam, address, L"IP Address")) AddAddressLine(message, address);
    message.AddFormattedLine(L"Non-blank fields: %d", RInt(result));
}

void DecodeSetRange(DecodedMessage& message) {
    message.AddFormattedLine(L"Field: %d", WInt(message));
    // The low byte is the lower bound and the next byte the upper, e.g. lParam 0x1400 gives
    // "Range: 0 to 20"; bits above the low word are ignored.
    message.AddFormattedLine(L"Range: %d to %d", LOBYTE(message.lParam), HIBYTE(LOWORD(message.lParam)));
}

void DecodeField(DecodedMessage& message) { message.AddFormattedLine(L"Field: %d", WInt(message)); }

// Any nonzero result counts as success.
void ReturnSuccess(DecodedMessage& message, LRESULT result) { message.AddResultLine(result != 0); }

void ReturnIsBlank(DecodedMessage& message, LRESULT result) { AddYesNoLine(message, L"Blank", result != 0); }

// clang-format off
const MessageEntry kIpAddressMessages[] = {
    {0x0464, kGroupTableRow, kFamilyIpAddress, L"IPM_CLEARADDRESS", nullptr, nullptr},
    {0x0465, kGroupTableRow, kFamilyIpAddress, L"IPM_SETADDRESS", DecodeSetAddress, nullptr},
    {0x0466, kGroupTableRow, kFamilyIpAddress, L"IPM_GETADDRESS", nullptr, ReturnGetAddress},
    {0x0467, kGroupTableRow, kFamilyIpAddress, L"IPM_SETRANGE", DecodeSetRange, ReturnSuccess},
    {0x0468, kGroupTableRow, kFamilyIpAddress, L"IPM_SETFOCUS", DecodeField, nullptr},
    {0x0469, kGroupTableRow, kFamilyIpAddress, L"IPM_ISBLANK", nullptr, ReturnIsBlank},
};
// clang-format on
}  // namespace

// The handlers sit in the table rows themselves, so a plain MessageTypeDecoder is enough here,
// with no second handler table.
MessageTypeDecoder* CreateIpAddressDecoder() {
    return new MessageTypeDecoder(kIpAddressMessages, CountRows(kIpAddressMessages), L"IP Address");
}
