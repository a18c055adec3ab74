/*
 * Unit tests for the XML node tree. They cover how '|'-separated paths find, create and remove
 * elements, how typed attributes read back with caller defaults, the order attributes are walked
 * in, and how child and attribute iterators behave once their document is destroyed. Each test
 * builds its own XmlDocument, so no state is shared between tests.
 */
#include "StringMap.h"
#include "XmlFile.h"
#include <gtest/gtest.h>
#include <vector>

TEST(XmlNode, PathsFindCreateAndRemoveElements) {
    XmlDocument document;
    XmlNode* leaf = document.FindOrCreatePath(L"styles|windowstyles|genericstyles");
    ASSERT_NE(nullptr, leaf);
    EXPECT_EQ(leaf, document.FindPath(L"styles|windowstyles|genericstyles"));
    // Leading, doubled and trailing separators give empty segments that are skipped, so this still
    // resolves to the same leaf.
    EXPECT_EQ(leaf, document.FindPath(L"|styles||windowstyles|genericstyles|"));
    // An empty path resolves to the document node itself.
    EXPECT_EQ(&document, document.FindPath(L""));
    EXPECT_EQ(nullptr, document.FindPath(L"styles|WindowStyles"));  // element names keep their case
    EXPECT_EQ(leaf, document.FindOrCreatePath(L"styles|windowstyles|genericstyles"));  // nothing new
    // Asking for the existing path again created no sibling, so "styles" still has exactly one
    // child.
    EXPECT_EQ(1u, document.FindPath(L"styles")->ChildCount());

    XmlNode* styles = document.FindChild(L"styles");
    styles->AddChild(L"windowstyles");  // duplicates are allowed; lookups take the first
    EXPECT_EQ(2u, styles->ChildCount());
    // With two "windowstyles" children, the path still reaches the leaf under the first one.
    EXPECT_EQ(leaf, document.FindPath(L"styles|windowstyles|genericstyles"));

    // Removing the first "windowstyles" takes its subtree with it, so the leaf path stops
    // resolving.
    EXPECT_TRUE(document.RemovePath(L"styles|windowstyles"));
    EXPECT_EQ(1u, styles->ChildCount());
    EXPECT_EQ(nullptr, document.FindPath(L"styles|windowstyles|genericstyles"));
    EXPECT_FALSE(document.RemovePath(L"styles|missing"));
    EXPECT_FALSE(document.RemovePath(L""));  // the document has no parent
    XmlDocument other;
    // A node owned by another document is not a child of styles, so RemoveChild reports false
    // instead of detaching it.
    EXPECT_FALSE(styles->RemoveChild(other.AddChild(L"stranger")));
}

TEST(XmlNode, TypedAttributesKeepDefaultsWhenAbsent) {
    XmlDocument document;
    XmlNode* node = document.AddChild(L"settings");
    node->SetAttributeInt(L"Width", -42);
    node->SetAttributeBool(L"visible", true);
    node->SetAttribute(L"colour", L"16711680 trailing");
    node->SetAttribute(L"word", L"abc");
    struct Case { const wchar_t* name; bool present; int value; };
    // Every case starts from 7 and uses a name whose case may differ from the stored one. "colour"
    // reads its leading digits despite the trailing text. "word" is present but not numeric, so it
    // returns true and sets 0. Only "missing" returns false and keeps 7.
    const Case cases[] = {{L"width", true, -42}, {L"VISIBLE", true, 1}, {L"colour", true, 16711680},
                          {L"word", true, 0}, {L"missing", false, 7}};
    for (const Case& c : cases) {
        int value = 7;
        EXPECT_EQ(c.present, node->GetAttributeInt(c.name, value)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }
    bool flag = true;
    node->SetAttributeBool(L"visible", false);
    // Booleans are stored as the text "0" or "1".
    EXPECT_STREQ(L"0", *node->GetAttribute(L"visible"));
    EXPECT_TRUE(node->GetAttributeBool(L"Visible", flag));
    EXPECT_FALSE(flag);
    // An absent attribute returns false and leaves flag at the false read just before.
    EXPECT_FALSE(node->GetAttributeBool(L"absent", flag));
    EXPECT_FALSE(flag);
    node->SetAttribute(L"WIDTH", L"5");  // the same attribute, whatever the case
    // Still four attributes (width, visible, colour, word), because "WIDTH" overwrote "width".
    EXPECT_EQ(4u, node->Attributes().GetCount());
    EXPECT_STREQ(L"5", *node->GetAttribute(L"width"));
}

TEST(XmlNode, AttributesWalkInTheStringMapOrder) {
    // The expected order comes from a StringMap filled with the same keys, so the test only
    // requires AttributeIterator to follow that map's order, whatever it is.
    const wchar_t* names[] = {L"name", L"value", L"mask", L"needs", L"exclude", L"b", L"ab", L"ba",
                              L"x1",   L"x2",    L"zz",   L"Y",     L"id",      L"class", L"a"};
    XmlDocument document;
    XmlNode* node = document.AddChild(L"e");
    StringMap<int> reference;
    for (const wchar_t* name : names) {
        node->SetAttribute(name, name);
        reference.Set(name, 0);
    }
    std::vector<std::wstring> expected, walked;
    reference.ForEach([&](const WString& key, int&) { expected.push_back(key.c_str()); });
    for (AttributeIterator it(node); !it.AtEnd(); it.Advance()) {
        // Each attribute was given its own name as value, so name and value must match.
        EXPECT_STREQ(it.Name(), it.Value());
        walked.push_back(it.Name().c_str());
    }
    EXPECT_EQ(expected, walked);
}

TEST(XmlNode, IteratorsKeepTheirNodeAlive) {
    auto document = std::make_unique<XmlDocument>();
    XmlNode* parent = document->AddChild(L"parent");
    parent->AddChild(L"one")->SetAttribute(L"k", L"v");
    parent->AddChild(L"two");
    ChildIterator children(parent);
    AttributeIterator attributes(parent->ChildAt(0));
    // Both iterators were created before the reset and must still work on nodes the destroyed
    // document owned.
    document.reset();  // the tree is gone, the iterated nodes are not
    // The surviving parent is detached: it no longer has a parent.
    EXPECT_EQ(nullptr, parent->Parent());
    std::vector<std::wstring> names;
    for (; !children.AtEnd(); children.Advance()) names.push_back(children.Current()->Name().c_str());
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two"}), names);
    // Once past the last child, Current gives null.
    EXPECT_EQ(nullptr, children.Current());
    ASSERT_FALSE(attributes.AtEnd());
    attributes.SetValue(L"changed");
    EXPECT_STREQ(L"changed", attributes.Value());
}
