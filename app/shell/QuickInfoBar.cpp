#include "QuickInfoBar.h"
#include "EmptyBarContent.h"

bool QuickInfoBar::Create(DockSite& site, UINT barId) {
    return CreateBarWithLine(*this, L"Quick Info", site, barId, L"No window information yet.");
}
