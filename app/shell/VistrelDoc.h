// CVistrelDoc and CVistrelView: the welcome page, the document that a new
// start shows in its first child window. There is one at most: asking for
// it again brings the open one to the front.
#pragma once
#include "Document.h"
#include "View.h"

class CVistrelDoc : public Document {
public:
    bool OnNewDocument() override;
};

class CVistrelView : public View {
public:
    bool CreateView(HWND parent, Document* document) override;
    void OnInitialUpdate() override;
    HWND HtmlControl() const { return html_; }
    // True when the link is one the page handles itself ("todo", "history").
    static bool OnLinkActivated(const wchar_t* target);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND html_ = nullptr;
};

// Activates the welcome page's frame, or opens the page when there is none.
void ShowWelcomePage();
