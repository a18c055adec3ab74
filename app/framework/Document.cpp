/*
 * Keeps the document's list of views and tells them of title changes and updates. The destructor
 * takes the document off its template, and the document deletes itself when its last view is
 * removed.
 */
#include "Document.h"
#include <algorithm>
#include "DocTemplate.h"
#include "View.h"

Document::~Document() {
    if (template_) template_->RemoveDocument(this);
}

void Document::SetTitle(const wchar_t* title) {
    title_ = title;
    for (View* view : views_) view->OnDocumentTitleChanged();
}

void Document::UpdateAllViews(View* sender, LPARAM hint, void* object) {
    for (View* view : views_) {
        if (view != sender) view->OnUpdate(sender, hint, object);
    }
}

void Document::AddView(View* view) { views_.push_back(view); }

void Document::RemoveView(View* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    // The object is gone after this line, so a caller must not touch the document once it has
    // removed the last view.
    if (views_.empty()) delete this;
}
