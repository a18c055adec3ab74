/*
 * Builds a flat element tree from the tokenizer's stream. Nodes live in one vector and are linked
 * by parent, first-child, last-child and next-sibling indices. A stack of open element indices
 * decides where each new node goes. Parse seeds a root and a single body, then sends text to the
 * current element and sends start and end tags to StartElement and EndElement. Those two apply
 * implied closings that stop at table, cell and list boundaries. Html and head tags add nothing,
 * and body tags only add attributes. Elements still open at the end need no closing step, because
 * nodes are linked into the tree as soon as they start.
 */
#include "HtmlDocument.h"
#include <algorithm>
#include <cwchar>

namespace {
struct TagName {
    const wchar_t* name;
    Tag tag;
};

const TagName kTagNames[] = {
    {L"html", Tag::Html}, {L"head", Tag::Head}, {L"title", Tag::Title}, {L"body", Tag::Body},
    {L"font", Tag::Font}, {L"b", Tag::B}, {L"strong", Tag::Strong}, {L"i", Tag::I}, {L"em", Tag::Em},
    {L"u", Tag::U}, {L"br", Tag::Br}, {L"p", Tag::P}, {L"h1", Tag::H1}, {L"h2", Tag::H2}, {L"h3", Tag::H3},
    {L"h4", Tag::H4}, {L"h5", Tag::H5}, {L"h6", Tag::H6}, {L"a", Tag::A}, {L"img", Tag::Img},
    {L"table", Tag::Table}, {L"thead", Tag::Thead}, {L"tbody", Tag::Tbody}, {L"tfoot", Tag::Tfoot},
    {L"tr", Tag::Tr}, {L"td", Tag::Td}, {L"th", Tag::Th}, {L"ul", Tag::Ul}, {L"ol", Tag::Ol}, {L"li", Tag::Li},
    {L"div", Tag::Div}, {L"center", Tag::Center}, {L"span", Tag::Span}, {L"hr", Tag::Hr}, {L"pre", Tag::Pre},
    {L"tt", Tag::Tt}, {L"code", Tag::Code}, {L"small", Tag::Small}, {L"big", Tag::Big},
    {L"blockquote", Tag::Blockquote}, {L"meta", Tag::Meta}, {L"link", Tag::Link}, {L"caption", Tag::Caption},
};

// Void elements get a node but are never pushed on the open stack, so they never hold children.
bool IsVoid(Tag tag) { return tag == Tag::Br || tag == Tag::Img || tag == Tag::Hr || tag == Tag::Meta || tag == Tag::Link; }

// Elements whose start ends an open paragraph.
bool ClosesParagraph(Tag tag) {
    switch (tag) {
    case Tag::P: case Tag::H1: case Tag::H2: case Tag::H3: case Tag::H4: case Tag::H5: case Tag::H6:
    case Tag::Table: case Tag::Ul: case Tag::Ol: case Tag::Div: case Tag::Center: case Tag::Hr:
    case Tag::Pre: case Tag::Blockquote:
        return true;
    default:
        return false;
    }
}

bool IsTableSection(Tag tag) { return tag == Tag::Thead || tag == Tag::Tbody || tag == Tag::Tfoot; }
}  // namespace

// Linear, case-sensitive lookup, so only lower-case names match. Any unlisted name becomes
// Tag::Unknown, which is still appended and opened like other elements.
Tag TagFromName(const std::wstring& name) {
    for (const TagName& entry : kTagNames)
        if (name == entry.name) return entry.tag;
    return Tag::Unknown;
}

const wchar_t* HtmlDocument::Attribute(int node, const wchar_t* name) const {
    for (const HtmlAttribute& attribute : nodes_[node].attributes)
        if (attribute.name == name) return attribute.value.c_str();
    return nullptr;
}

// Appends at the end of nodes_, so a reference into the vector is valid only until the next
// Append. The child is linked through lastChild in constant time. A parent of -1 leaves the node
// unlinked; Parse does this only for the root.
int HtmlDocument::Append(int parent, Tag tag) {
    int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    HtmlNode& node = nodes_.back();
    node.tag = tag;
    node.parent = parent;
    if (parent >= 0) {
        HtmlNode& owner = nodes_[parent];
        if (owner.lastChild >= 0) nodes_[owner.lastChild].next = index;
        else owner.firstChild = index;
        owner.lastChild = index;
    }
    return index;
}

int HtmlDocument::FindOpen(Tag tag, std::initializer_list<Tag> boundaries) const {
    // The search stops above index 0, so the root is never matched or popped. It returns -1 when a
    // boundary element is met first: for example, a p outside a table stays open while a td is the
    // innermost open element.
    for (int i = static_cast<int>(open_.size()) - 1; i > 0; --i) {
        Tag open = nodes_[open_[i]].tag;
        if (open == tag) return i;
        if (std::find(boundaries.begin(), boundaries.end(), open) != boundaries.end()) return -1;
    }
    return -1;
}

// Keeps only the entries below openIndex, which closes the found element and everything opened
// inside it.
void HtmlDocument::PopTo(int openIndex) { open_.resize(openIndex); }

void HtmlDocument::CloseUpTo(Tag tag, std::initializer_list<Tag> boundaries) {
    int found = FindOpen(tag, boundaries);
    // FindOpen never returns 0, so this test only filters out -1.
    if (found > 0) PopTo(found);
}

void HtmlDocument::StartElement(HtmlToken& token) {
    Tag tag = TagFromName(token.name);
    if (tag == Tag::Html || tag == Tag::Head) return;
    if (tag == Tag::Body) {
        // Attributes of every body tag go to the one body.
        for (HtmlAttribute& attribute : token.attributes) nodes_[body_].attributes.push_back(std::move(attribute));
        return;
    }
    // The stack starts with root and body, so at most 99 nested elements fit inside the body. A
    // later non-void start tag is ignored, and its end tag is later counted as stray or closes a
    // same-named outer element. Void elements are still added because they never grow the stack.
    if (static_cast<int>(open_.size()) > kMaxDepth && !IsVoid(tag)) {
        ++depthCuts_;  // dropped whole, implied ends included: its content joins the deepest open element
        return;
    }
    // A block-level start closes an open p, but the search stops at a cell, table or list item, so
    // a p around a table or list item stays open.
    if (ClosesParagraph(tag)) CloseUpTo(Tag::P, {Tag::Td, Tag::Th, Tag::Table, Tag::Li});
    if (tag == Tag::Li) CloseUpTo(Tag::Li, {Tag::Ul, Tag::Ol, Tag::Td, Tag::Th, Tag::Table});
    // A new cell ends the previous td or th of the same row, but the search never crosses its tr.
    if (tag == Tag::Td || tag == Tag::Th) {
        CloseUpTo(Tag::Td, {Tag::Tr, Tag::Table});
        CloseUpTo(Tag::Th, {Tag::Tr, Tag::Table});
    }
    if (tag == Tag::Tr) CloseUpTo(Tag::Tr, {Tag::Table});
    // A new section ends any open row and any earlier section of the same table.
    if (IsTableSection(tag)) {
        CloseUpTo(Tag::Tr, {Tag::Table});
        for (Tag section : {Tag::Thead, Tag::Tbody, Tag::Tfoot}) CloseUpTo(section, {Tag::Table});
    }
    int node = Append(Current(), tag);
    nodes_[node].attributes = std::move(token.attributes);
    if (!IsVoid(tag)) open_.push_back(node);
}

void HtmlDocument::EndElement(Tag tag) {
    if (tag == Tag::Html || tag == Tag::Head || tag == Tag::Body) return;
    int found;
    switch (tag) {
    // </table> has no boundaries, so it closes the nearest open table together with any cells,
    // rows, lists or paragraphs inside it.
    case Tag::Table: found = FindOpen(tag, {}); break;
    case Tag::Td: case Tag::Th: case Tag::Tr: case Tag::Thead: case Tag::Tbody: case Tag::Tfoot:
        found = FindOpen(tag, {Tag::Table});
        break;
    // Any other end tag cannot reach out of a cell or table. An unmatched one is counted and
    // otherwise ignored.
    default: found = FindOpen(tag, {Tag::Td, Tag::Th, Tag::Table}); break;
    }
    if (found > 0) PopTo(found);
    else ++strayEndTags_;
}

void HtmlDocument::Parse(const wchar_t* text, size_t length) {
    nodes_.clear();
    open_.clear();
    badEntities_ = depthCuts_ = strayEndTags_ = 0;
    // The reservation is only an estimate of one node per 16 characters, and Append grows the
    // vector beyond it as needed.
    nodes_.reserve(length / 16 + 4);
    Append(-1, Tag::Root);
    body_ = Append(0, Tag::Body);
    // Root is node 0 and body is node 1; both stay at the bottom of the stack for the whole parse.
    open_ = {0, body_};
    HtmlTokenizer tokenizer(text, length);
    HtmlToken token;
    while (tokenizer.Next(token)) {
        switch (token.kind) {
        case TokenKind::Text:
            // Text inside a title is dropped, and no node is made for it.
            if (nodes_[Current()].tag == Tag::Title) break;  // the title is not part of the page
            // Text that follows an earlier text child of the same element joins that node. For
            // example, text split by an ignored html tag stays one node.
            if (nodes_[Current()].lastChild >= 0 && nodes_[nodes_[Current()].lastChild].tag == Tag::Text) {
                nodes_[nodes_[Current()].lastChild].text += token.text;
            } else {
                nodes_[Append(Current(), Tag::Text)].text = std::move(token.text);
            }
            break;
        case TokenKind::StartTag: StartElement(token); break;
        case TokenKind::EndTag: EndElement(TagFromName(token.name)); break;
        }
    }
    badEntities_ = tokenizer.BadEntities();
}
