// CVistrelDoc and CVistrelView: the welcome page, the document that a new
// start shows in its first child window.
#pragma once
#include "Document.h"
#include "View.h"

class CVistrelDoc : public Document {};

class CVistrelView : public View {
protected:
    void OnDraw(HDC dc, const RECT& client) override;
};
