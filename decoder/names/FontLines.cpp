/*
 * Writes one line for each LOGFONTW field of a font handle, in struct order.
 */
#include "NameTables.h"

void FontLines(DecodedMessage& message, HFONT font) {
    LOGFONTW logFont;
    // GetObjectW returns the number of bytes it copied; anything short of a full LOGFONTW,
    // including 0 on failure, gives the single error line and no field lines.
    if (GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont) {
        message.AddLine(L"Error, unable to get font information");
        return;
    }
    // Forces a terminator into the last face-name unit so that the %s format cannot read past the
    // array.
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    message.AddFormattedLine(L"lfHeight: %d", logFont.lfHeight);
    message.AddFormattedLine(L"lfWidth: %d", logFont.lfWidth);
    message.AddFormattedLine(L"lfEscapement: %d", logFont.lfEscapement);
    message.AddFormattedLine(L"lfOrientation: %d", logFont.lfOrientation);
    message.AddFormattedLine(L"lfWeight: %d", logFont.lfWeight);
    message.AddFormattedLine(L"lfItalic: %d", logFont.lfItalic);
    message.AddFormattedLine(L"lfUnderline: %d", logFont.lfUnderline);
    message.AddFormattedLine(L"lfStrikeOut: %d", logFont.lfStrikeOut);
    message.AddFormattedLine(L"lfCharSet: %d", logFont.lfCharSet);
    message.AddFormattedLine(L"lfOutPrecision: %d", logFont.lfOutPrecision);
    message.AddFormattedLine(L"lfClipPrecision: %d", logFont.lfClipPrecision);
    message.AddFormattedLine(L"lfQuality: %d", logFont.lfQuality);
    message.AddFormattedLine(L"lfPitchAndFamily: %d", logFont.lfPitchAndFamily);
    message.AddFormattedLine(L"lfFaceName: %s", logFont.lfFaceName);
}
