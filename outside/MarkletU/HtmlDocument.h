// The element tree of one page, built with the forgiving rules browsers use:
// implied ends of paragraphs, list items and table cells, stray end tags
// ignored, everything open closed at the end, and a cap on nesting depth.
#pragma once
#include "Tokenizer.h"
#include <cstdint>

enum class Tag : uint8_t {
    Unknown, Text, Root, Html, Head, Title, Body, Font, B, Strong, I, Em, U, Br, P, H1, H2, H3, H4, H5, H6,
    A, Img, Table, Thead, Tbody, Tfoot, Tr, Td, Th, Ul, Ol, Li, Div, Center, Span, Hr, Pre, Tt, Code,
    Small, Big, Blockquote, Meta, Link, Caption,
};

struct HtmlNode {
    Tag tag = Tag::Unknown;
    int parent = -1;
    int firstChild = -1, lastChild = -1, next = -1;
    std::vector<HtmlAttribute> attributes;
    std::wstring text;  // text nodes only
};

class HtmlDocument {
public:
    static const int kMaxDepth = 100;

    // The text must be terminated after `length` characters.
    void Parse(const wchar_t* text, size_t length);

    const HtmlNode& Node(int index) const { return nodes_[index]; }
    int Root() const { return 0; }
    int Body() const { return body_; }
    // Null when the element has no such attribute (names are lower case).
    const wchar_t* Attribute(int node, const wchar_t* name) const;
    // What went wrong, for the log: bad entities, depth cuts, ignored end tags.
    int BadEntities() const { return badEntities_; }
    int DepthCuts() const { return depthCuts_; }
    int StrayEndTags() const { return strayEndTags_; }

private:
    int Append(int parent, Tag tag);
    void StartElement(HtmlToken& token);
    void EndElement(Tag tag);
    void CloseUpTo(Tag tag, std::initializer_list<Tag> boundaries);
    int FindOpen(Tag tag, std::initializer_list<Tag> boundaries) const;
    void PopTo(int openIndex);
    int Current() const { return open_.back(); }

    std::vector<HtmlNode> nodes_;
    std::vector<int> open_;  // stack of open elements, the root first
    int body_ = 0;
    int badEntities_ = 0, depthCuts_ = 0, strayEndTags_ = 0;
};

Tag TagFromName(const std::wstring& name);
