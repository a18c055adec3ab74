/*
 * Implements element trees. Each node holds counted references to its children, a parent link,
 * text, and an attribute list kept in string-map order. A "|"-separated path is walked with one
 * exact-case FindChild per segment, and missing elements can be created on the way. Attribute
 * names compare through StringKeysEqual.
 */
#include "XmlNode.h"
#include "StringMap.h"
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {
constexpr unsigned kAttributeBuckets = 97;

unsigned BucketOf(const wchar_t* name, int length) { return StringMapHash(name, length) % kAttributeBuckets; }
}  // namespace

const WString* XmlAttributes::Find(const wchar_t* name) const {
    int length = static_cast<int>(wcslen(name));
    for (const Attribute& attribute : items_) {
        if (StringKeysEqual(attribute.name, name, length)) return &attribute.value;
    }
    return nullptr;
}

void XmlAttributes::Set(const WString& name, const WString& value) {
    for (Attribute& attribute : items_) {
        if (StringKeysEqual(attribute.name, name, name.GetLength())) {
            attribute.value = value;
            return;
        }
    }
    // A new name goes before every other name of its bucket: the head of its chain.
    unsigned bucket = BucketOf(name, name.GetLength());
    size_t at = 0;
    while (at < items_.GetSize() && items_[at].bucket < bucket) ++at;
    items_.InsertAt(at, Attribute{name, value, bucket});
}

XmlNode::XmlNode(const WString& name) : name_(name) {}

XmlNode::~XmlNode() {
    // Descendants are released from a work list, not by recursion, so that a
    // file of a million nested elements cannot exhaust the stack.
    std::vector<XmlNode*> pending(children_.begin(), children_.end());
    children_.RemoveAll();
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        node->parent_ = nullptr;
        // A node still referenced elsewhere, for example by an iterator, survives with its
        // subtree; only its parent link is cleared.
        if (--node->refs_ != 0) continue;
        pending.insert(pending.end(), node->children_.begin(), node->children_.end());
        node->children_.RemoveAll();
        delete node;
    }
}

void XmlNode::Release() {
    if (--refs_ == 0) delete this;
}

XmlNode* XmlNode::AddChild(const WString& name) {
    // The new node's single reference belongs to this parent.
    XmlNode* child = new XmlNode(name);
    child->parent_ = this;
    children_.Add(child);
    return child;
}

XmlNode* XmlNode::FindChild(const wchar_t* name) const {
    int length = static_cast<int>(wcslen(name));
    for (XmlNode* child : children_) {
        if (child->name_.GetLength() == length && wmemcmp(child->name_.c_str(), name, length) == 0) return child;
    }
    return nullptr;
}

bool XmlNode::RemoveChild(XmlNode* child) {
    for (size_t i = 0; i < children_.GetSize(); ++i) {
        if (children_[i] != child) continue;
        children_.RemoveAt(i);
        child->parent_ = nullptr;
        // The release may free the child and its whole subtree.
        child->Release();
        return true;
    }
    return false;
}

XmlNode* XmlNode::WalkPath(const wchar_t* path, bool create) {
    XmlNode* node = this;
    for (const wchar_t* segment = path; node && *segment;) {
        const wchar_t* bar = wcschr(segment, L'|');
        int length = bar ? static_cast<int>(bar - segment) : static_cast<int>(wcslen(segment));
        if (length > 0) {
            WString name(segment, length);
            XmlNode* next = node->FindChild(name);
            // A missing segment is created when asked; otherwise null ends the walk.
            node = next ? next : create ? node->AddChild(name) : nullptr;
        }
        // Steps over the bar too; for example, "a||b" visits "a", skips the empty segment, then
        // visits "b".
        segment += length + (bar ? 1 : 0);
    }
    return node;
}

XmlNode* XmlNode::FindPath(const wchar_t* path) const { return const_cast<XmlNode*>(this)->WalkPath(path, false); }

XmlNode* XmlNode::FindOrCreatePath(const wchar_t* path) { return WalkPath(path, true); }

bool XmlNode::RemovePath(const wchar_t* path) {
    XmlNode* node = FindPath(path);
    // The node with no parent, which is the document itself or the result of an empty path, cannot
    // be removed.
    return node && node->parent_ && node->parent_->RemoveChild(node);
}

bool XmlNode::GetAttributeInt(const wchar_t* name, int& value) const {
    const WString* text = GetAttribute(name);
    if (!text) return false;
    // For example, "12abc" reads as 12 and "abc" as 0.
    value = _wtoi(*text);
    return true;
}

bool XmlNode::GetAttributeBool(const wchar_t* name, bool& value) const {
    int number = 0;
    if (!GetAttributeInt(name, number)) return false;
    value = number != 0;
    return true;
}

void XmlNode::SetAttributeInt(const WString& name, int value) {
    SetAttribute(name, WString::Formatted(L"%d", value));
}

// Written as "1" or "0", which GetAttributeBool reads back through the integer parse.
void XmlNode::SetAttributeBool(const WString& name, bool value) { SetAttribute(name, value ? L"1" : L"0"); }
