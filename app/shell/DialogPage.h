// A page of HTML in a dialog, shown by the HTML display control when it can be
// made and as plain text otherwise. Dialog templates name only a plain control
// (a static text or a read-only edit) in the page's place, so a dialog opens
// whether MarkletU.dll is there, missing or failing.
#pragma once
#include <windows.h>
#include "WString.h"

// Puts an HTML display control showing `page` in the place, tab order and id
// of the dialog's control `controlId`, which goes. When the HTML control
// cannot be made, the plain control stays and shows PlainTextOfPage(page).
// Returns the control that shows the page.
HWND ShowPageInDialog(HWND dialog, int controlId, const wchar_t* page);

// The words of an HTML page without its markup, for a plain control: a line
// break for <br>, <li> and <tr>, an empty line between paragraphs, headings,
// lists and tables, "- " before list items, entities decoded, runs of white
// space one space. Lines end with "\r\n".
WString PlainTextOfPage(const wchar_t* page);
