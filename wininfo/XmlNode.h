// Element trees of the suite's XML files, addressed by "|"-separated paths.
// Element names compare with case, attribute names without.
#pragma once
#include "GrowableArray.h"
#include "WString.h"

// The attributes of one element. They are kept in the order in which the
// suite's string map would walk them (bucket of the name's hash ascending,
// the most recently added first within a bucket), which is the order they
// are written in, but without a bucket array per element: a settings file
// has thousands of elements with one or two attributes each.
class XmlAttributes {
public:
    size_t GetCount() const { return items_.GetSize(); }
    const WString& NameAt(size_t index) const { return items_[index].name; }
    const WString& ValueAt(size_t index) const { return items_[index].value; }
    void SetValueAt(size_t index, const WString& value) { items_[index].value = value; }

    // The value of the attribute of that name (any case), or null.
    const WString* Find(const wchar_t* name) const;
    // Replaces the value of the attribute of that name (any case) or adds one.
    void Set(const WString& name, const WString& value);

private:
    struct Attribute {
        WString name;
        WString value;
        unsigned bucket;
    };
    GrowableArray<Attribute> items_;
};

class XmlNode {
public:
    explicit XmlNode(const WString& name);
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // A new node starts with one reference, held by its parent.
    void AddRef() { ++refs_; }
    void Release();

    const WString& Name() const { return name_; }
    const WString& Text() const { return text_; }
    void SetText(const WString& text) { text_ = text; }
    void AppendText(const WString& text) { text_ += text; }
    XmlNode* Parent() const { return parent_; }

    size_t ChildCount() const { return children_.GetSize(); }
    XmlNode* ChildAt(size_t index) const { return index < children_.GetSize() ? children_[index] : nullptr; }
    XmlNode* AddChild(const WString& name);
    XmlNode* FindChild(const wchar_t* name) const;
    bool RemoveChild(XmlNode* child);

    // Path segments are separated by "|"; empty segments are skipped and an
    // empty path is the node itself.
    XmlNode* FindPath(const wchar_t* path) const;
    XmlNode* FindOrCreatePath(const wchar_t* path);
    bool RemovePath(const wchar_t* path);

    const WString* GetAttribute(const wchar_t* name) const { return attributes_.Find(name); }
    void SetAttribute(const WString& name, const WString& value) { attributes_.Set(name, value); }
    // Present attributes are read as signed decimal numbers (leading digits,
    // none give 0); absent ones leave the output untouched so that callers
    // can preset their defaults.
    bool GetAttributeInt(const wchar_t* name, int& value) const;
    bool GetAttributeBool(const wchar_t* name, bool& value) const;
    void SetAttributeInt(const WString& name, int value);
    void SetAttributeBool(const WString& name, bool value);
    XmlAttributes& Attributes() { return attributes_; }
    const XmlAttributes& Attributes() const { return attributes_; }

protected:
    // Nodes are freed by Release; a document by its owner.
    virtual ~XmlNode();

private:
    XmlNode* WalkPath(const wchar_t* path, bool create);

    unsigned refs_ = 1;
    WString name_;
    WString text_;
    GrowableArray<XmlNode*> children_;
    XmlAttributes attributes_;
    XmlNode* parent_ = nullptr;
};

// The root of a loaded or new tree: no name, no parent; the top-level
// elements of a file are its children. Whoever holds it deletes it.
class XmlDocument : public XmlNode {
public:
    XmlDocument() : XmlNode(WString()) {}
    ~XmlDocument() override = default;

    // The first sign that the text was not well formed (empty when it was),
    // and the line it was met on. The tree is built all the same.
    const WString& Problem() const { return problem_; }
    int ProblemLine() const { return problemLine_; }
    void SetProblem(const WString& problem, int line) {
        problem_ = problem;
        problemLine_ = line;
    }

private:
    WString problem_;
    int problemLine_ = 0;
};

// Walks the children of a node, keeping the node alive meanwhile.
class ChildIterator {
public:
    explicit ChildIterator(XmlNode* node) : node_(node) { node_->AddRef(); }
    ~ChildIterator() { node_->Release(); }
    ChildIterator(const ChildIterator&) = delete;
    ChildIterator& operator=(const ChildIterator&) = delete;
    bool AtEnd() const { return index_ >= node_->ChildCount(); }
    XmlNode* Current() const { return node_->ChildAt(index_); }
    void Advance() { ++index_; }

private:
    XmlNode* node_;
    size_t index_ = 0;
};

// Walks the attributes of a node in map order, keeping the node alive meanwhile.
class AttributeIterator {
public:
    explicit AttributeIterator(XmlNode* node) : node_(node) { node_->AddRef(); }
    ~AttributeIterator() { node_->Release(); }
    AttributeIterator(const AttributeIterator&) = delete;
    AttributeIterator& operator=(const AttributeIterator&) = delete;
    bool AtEnd() const { return index_ >= node_->Attributes().GetCount(); }
    const WString& Name() const { return node_->Attributes().NameAt(index_); }
    const WString& Value() const { return node_->Attributes().ValueAt(index_); }
    void SetValue(const WString& value) { node_->Attributes().SetValueAt(index_, value); }
    void Advance() { ++index_; }

private:
    XmlNode* node_;
    size_t index_ = 0;
};
