// Places the blocks of a page for a width: line breaking, lists and tables.
#pragma once
#include "FontCache.h"
#include "Page.h"

void LayOutPage(const Content& content, FontCache& fonts, int clientWidth, const RECT& margins, Page& page);
