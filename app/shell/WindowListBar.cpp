/*
 * Creates the docking bar titled "Window List", which shows one line while it is empty.
 */
#include "WindowListBar.h"
#include "EmptyBarContent.h"

bool WindowListBar::Create(DockSite& site, UINT barId) {
    return CreateBarWithLine(*this, L"Window List", site, barId, L"The window list is empty.");
}
