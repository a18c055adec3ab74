// View: a child window that shows a document inside a child frame.
#pragma once
#include "CommandTarget.h"
#include "Window.h"

class Document;

class View : public Window, public CommandTarget {
public:
    Document* GetDocument() const { return document_; }
    // Creates the view window filling the parent's client area.
    virtual bool CreateView(HWND parent, Document* document);

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // hint and object say what changed; the default repaints everything.
    virtual void OnUpdate(View* sender, LPARAM hint, void* object);
    virtual void OnDocumentTitleChanged();
    // Idle time while the view is active: its own toolbar follows its commands.
    virtual void OnIdleUpdate() {}

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnDraw(HDC dc, const RECT& client) {}
    void OnWindowGone() override;

private:
    Document* document_ = nullptr;
};
