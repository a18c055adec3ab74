// A streaming reader for the suite's small XML dialect: elements, attributes
// in double quotes, character data and character references. Every <...> is
// an element tag. Malformed input never fails the parse; the reader notes the
// first problem it meets so that loaders can say what was wrong with a file.
#pragma once
#include "GrowableArray.h"
#include "WString.h"

struct XmlAttribute {
    WString name;
    WString value;
};
typedef GrowableArray<XmlAttribute> XmlAttributeList;

class XmlNode;
class XmlDocument;

class XmlReader {
public:
    XmlReader();
    virtual ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Character data met between tags, white-space runs shortened to one character.
    virtual void OnText(const WString& text);
    // A whole tag without its angle brackets (and without the "/" of a
    // self-closing tag); splits it and calls OnStartElement or OnEndElement.
    virtual void OnTag(const WString& tagText, bool selfClosing);
    virtual void OnStartElement(const WString& name, const XmlAttributeList& attributes, bool selfClosing);
    virtual void OnEndElement(const WString& name);

    // False only when memory runs out.
    bool Parse(const wchar_t* text, size_t length);

    const WString& Problem() const { return problem_; }
    int ProblemLine() const { return problemLine_; }

protected:
    // Keeps the first problem only, with the line the reader has reached.
    void NoteProblem(const wchar_t* format, ...);

private:
    bool ParseText();
    bool ReadTag();
    wchar_t NextTextCharacter(bool& fromReference);
    bool Store(wchar_t ch, bool fromReference);
    bool FlushText();

    const wchar_t* start_ = nullptr;
    const wchar_t* position_ = nullptr;
    const wchar_t* end_ = nullptr;
    wchar_t* buffer_ = nullptr;
    int bufferLength_ = 0;
    int bufferCapacity_ = 0;
    bool lastWasSpace_ = false;
    WString problem_;
    int problemLine_ = 0;
};

// Builds an element tree under a document.
class XmlTreeBuilder : public XmlReader {
public:
    explicit XmlTreeBuilder(XmlDocument* document);
    void OnText(const WString& text) override;
    void OnStartElement(const WString& name, const XmlAttributeList& attributes, bool selfClosing) override;
    void OnEndElement(const WString& name) override;
    // After Parse: trims the texts of elements left open and notes what was left unfinished.
    void Finish();

private:
    XmlDocument* document_;
    XmlNode* current_;
};
