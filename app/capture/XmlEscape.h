// Text made safe for an XML element or attribute value that the file's
// reader takes back exactly as it was.
#pragma once
#include <string>

// Appends `text` with the markup characters written as references, carriage
// returns as "&#13;" (a reader would otherwise turn them into line feeds) and
// every character that XML does not allow at all (most control characters,
// lone surrogates, U+FFFE and U+FFFF) as U+FFFD, the replacement character.
void AppendXmlEscaped(std::wstring& out, const wchar_t* text);
