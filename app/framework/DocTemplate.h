// DocTemplate: one document type: its resources (menu, icon, document string
// under one resource id) and how to make its document and view.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "WString.h"

class Document;
class View;
class MdiFrame;
class MdiChildFrame;

class DocTemplate {
public:
    // Fields of the document string, which separates them with '\n'.
    enum DocStringField { kWindowTitle, kDocName, kFileNewName, kFilterName, kFilterExt, kTypeId, kTypeName };

    DocTemplate(UINT resourceId, std::function<Document*()> makeDocument, std::function<View*()> makeView);
    ~DocTemplate();

    UINT ResourceId() const { return resourceId_; }
    HMENU Menu() const { return menu_; }
    HICON Icon() const { return icon_; }
    WString GetDocString(DocStringField field) const;

    // A new document with its child frame and view, initially updated; null on failure.
    Document* OpenNewDocument(MdiFrame& frame);
    // The same for a document that `prepare` first gives its subject (false:
    // give up). On failure the document is gone again and the result is null.
    Document* OpenDocument(MdiFrame& frame, const std::function<bool(Document&)>& prepare);
    // A document without a frame.
    Document* CreateDocument();
    // A child frame with a view of the document, shown after the initial update.
    MdiChildFrame* CreateFrame(Document* document, MdiFrame& frame);

    const std::vector<Document*>& Documents() const { return documents_; }
    void RemoveDocument(Document* document);

private:
    UINT resourceId_;
    std::function<Document*()> makeDocument_;
    std::function<View*()> makeView_;
    HMENU menu_ = nullptr;
    HICON icon_ = nullptr;
    WString docString_;
    int untitledCount_ = 0;
    std::vector<Document*> documents_;
};
