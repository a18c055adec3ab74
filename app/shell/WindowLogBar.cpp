/*
 * Creates the docking bar titled "Window Log", which shows one line while it is empty.
 */
#include "WindowLogBar.h"
#include "EmptyBarContent.h"

bool WindowLogBar::Create(DockSite& site, UINT barId) {
    return CreateBarWithLine(*this, L"Window Log", site, barId, L"The window log is empty.");
}
