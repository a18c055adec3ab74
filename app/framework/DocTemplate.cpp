/*
 * Makes documents and their MDI child frames for one document type. The menu, icon and document
 * string are loaded at construction under one resource id. The template lists every document it
 * creates and gives each one a title numbered by its own counter. OpenDocument creates the
 * document, lets the caller prepare it, then makes its frame and view; when any step fails, it
 * deletes the document if no view holds it.
 */
#include "DocTemplate.h"
#include <algorithm>
#include "Document.h"
#include "MdiChildFrame.h"
#include "MdiFrame.h"
#include "ResourceText.h"
#include "View.h"
#include "Window.h"

DocTemplate::DocTemplate(UINT resourceId, std::function<Document*()> makeDocument, std::function<View*()> makeView)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeView_(std::move(makeView)) {
    menu_ = LoadMenuW(Window::Instance(), MAKEINTRESOURCEW(resourceId));
    icon_ = LoadIconW(Window::Instance(), MAKEINTRESOURCEW(resourceId));
    docString_ = LoadResourceText(resourceId);
}

DocTemplate::~DocTemplate() {
    // Documents that outlive the template lose their link back to it.
    for (Document* document : documents_) document->template_ = nullptr;
    // The menu belongs to the template and is destroyed with it.
    if (menu_) DestroyMenu(menu_);
}

WString DocTemplate::GetDocString(DocStringField field) const { return TextPart(docString_, field); }

Document* DocTemplate::CreateDocument() {
    Document* document = makeDocument_();
    document->template_ = this;
    documents_.push_back(document);
    WString name = GetDocString(kDocName);
    // With no document name in the string, titles read Untitled1, Untitled2 and so on; the counter
    // is never reset, so failed or closed documents still use up numbers.
    if (name.IsEmpty()) name = L"Untitled";
    document->SetTitle(WString::Formatted(L"%s%d", name.c_str(), ++untitledCount_));
    return document;
}

MdiChildFrame* DocTemplate::CreateFrame(Document* document, MdiFrame& frame) {
    auto* child = new MdiChildFrame(*this);
    if (!child->CreateChild(frame, document->GetTitle())) {
        // The window was never made, so the object is deleted directly.
        delete child;
        return nullptr;
    }
    View* view = makeView_();
    if (!child->AttachView(view, document)) {
        // The view never attached, so it is freed here and the child window is destroyed.
        delete view;
        child->Destroy();
        return nullptr;
    }
    // The initial update runs before the frame is shown, so the view is filled when it first
    // appears.
    view->OnInitialUpdate();
    child->ShowAndActivate();
    return child;
}

Document* DocTemplate::OpenNewDocument(MdiFrame& frame) {
    return OpenDocument(frame, [](Document& document) { return document.OnNewDocument(); });
}

Document* DocTemplate::OpenDocument(MdiFrame& frame, const std::function<bool(Document&)>& prepare) {
    Document* document = CreateDocument();
    // When prepare fails, the || stops before any frame is made.
    if (!prepare(*document) || !CreateFrame(document, frame)) {
        if (document->Views().empty()) delete document;
        return nullptr;
    }
    return document;
}

void DocTemplate::RemoveDocument(Document* document) {
    // Removes every copy of the pointer; a document that is not listed changes nothing.
    documents_.erase(std::remove(documents_.begin(), documents_.end(), document), documents_.end());
}
