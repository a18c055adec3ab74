// Document: the data behind one or more views. It tells its views of changes
// with a hint, and goes away with its last view.
#pragma once
#include <windows.h>
#include <vector>
#include "CommandTarget.h"
#include "WString.h"

class View;
class DocTemplate;

// A hint that every view may receive: the preferences have changed and the
// view redraws with them. A document type's own hints stay below it.
constexpr LPARAM kHintSettingsChanged = 0x1000;

class Document : public CommandTarget {
public:
    virtual ~Document();

    const WString& GetTitle() const { return title_; }
    virtual void SetTitle(const wchar_t* title);
    DocTemplate* GetTemplate() const { return template_; }
    const std::vector<View*>& Views() const { return views_; }

    // Every view except the sender hears of the change.
    void UpdateAllViews(View* sender, LPARAM hint = 0, void* object = nullptr);
    virtual bool OnNewDocument() { return true; }

    void AddView(View* view);
    // The document deletes itself when its last view goes.
    void RemoveView(View* view);

private:
    friend class DocTemplate;
    DocTemplate* template_ = nullptr;
    WString title_;
    std::vector<View*> views_;
};
