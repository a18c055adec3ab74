/*
 * Turns a wide-character XML text into a stream of callbacks and, through XmlTreeBuilder, into a
 * node tree. Parse walks the text once, and one growable buffer collects both character data and
 * tag text. Store fills that buffer and folds runs of layout white space. Each literal '<' flushes
 * pending text through OnText before ReadTag collects the tag and hands it to OnTag. OnTag splits
 * the tag into a name and attributes, decoding references in values, and calls OnStartElement or
 * OnEndElement; XmlTreeBuilder overrides these to add children and move its current node. Problems
 * never stop the reader: NoteProblem keeps the first one with its line, and Finish copies it onto
 * the document.
 */
#include "XmlReader.h"
#include "XmlEntities.h"
#include "XmlNode.h"
#include "XmlSpace.h"
#include <cstdarg>
#include <cstdlib>
#include <new>

namespace {
// Starting size of the shared buffer in characters; Store doubles it from here.
constexpr int kInitialBuffer = 1024;
// A reference name longer than this counts as unknown, so a stray '&' stops scanning after this
// many characters instead of running through a long text.
constexpr int kMaxReferenceName = 256;
constexpr int kMaxElementName = 255;
constexpr int kMaxAttributeText = 256;  // name and value together
constexpr size_t kMaxAttributes = 256;  // per element; keeps a hostile tag from taking quadratic time

// A numeric reference: "#" and decimal digits, or "#x" and hexadecimal ones.
// A reference to character 0 would cut every text it lands in, so it fails.
bool DecodeNumber(const wchar_t* digits, int length, wchar_t& value) {
    int base = 10;
    // A leading x or X switches to hexadecimal: "x41" and "65" both give 65.
    if (length > 0 && (digits[0] == L'x' || digits[0] == L'X')) {
        base = 16;
        ++digits;
        --length;
    }
    unsigned number = 0;
    int used = 0;
    for (; used < length; ++used) {
        wchar_t ch = digits[used];
        int digit = ch >= L'0' && ch <= L'9' ? ch - L'0'
                    : base == 16 && ch >= L'a' && ch <= L'f' ? ch - L'a' + 10
                    : base == 16 && ch >= L'A' && ch <= L'F' ? ch - L'A' + 10
                                                             : -1;
        // Reading stops at the first non-digit and only the digits before it count; with no digit
        // at all the reference fails.
        if (digit < 0) break;
        number = number * base + digit;
    }
    // Only the low 16 bits are kept, so the value fits one wchar_t.
    value = static_cast<wchar_t>(number & 0xFFFF);
    return used > 0 && value != 0;
}

// Decodes the reference whose name runs from `name` up to ";" or `end`.
// On success `consumed` counts the name and its ";".
bool DecodeReference(const wchar_t* name, const wchar_t* end, wchar_t& value, int& consumed) {
    int length = 0;
    // The name ends at ';' or at `end`; without a ';' everything up to `end` is the name.
    while (name + length < end && name[length] != L';') {
        if (++length > kMaxReferenceName) return false;
    }
    // A name starting with '#' is numeric; any other name is looked up in the entity table, e.g.
    // "amp;" with length 3.
    bool found = length > 0 && name[0] == L'#' ? DecodeNumber(name + 1, length - 1, value)
                                                : LookupXmlEntity(name, length, value);
    // The ';' is consumed only when present: "amp;" gives 4, and "amp" at the very end of the text
    // gives 3.
    consumed = length + (name + length < end ? 1 : 0);
    return found;
}

// Only the plain space is skipped, since ReadTag has already turned tabs and line feeds inside
// tags into spaces.
void SkipSpace(const WString& text, int& at) {
    while (at < text.GetLength() && text[at] == L' ') ++at;
}
}  // namespace

// Builds the table that DecodeReference looks entity names up in, so it is ready before any Parse.
XmlReader::XmlReader() { BuildXmlEntityTable(); }

// The buffer comes from realloc, so it is released with free.
XmlReader::~XmlReader() { std::free(buffer_); }

// The base handlers ignore their input; subclasses override the ones they need.
void XmlReader::OnText(const WString&) {}
void XmlReader::OnStartElement(const WString&, const XmlAttributeList&, bool) {}
void XmlReader::OnEndElement(const WString&) {}

void XmlReader::NoteProblem(const wchar_t* format, ...) {
    if (!problem_.IsEmpty()) return;
    va_list args;
    va_start(args, format);
    problem_.FormatV(format, args);
    va_end(args);
    // The line is 1 plus the line feeds between the start of the text and the current position, so
    // a problem noted in Finish reports the last line; before any Parse start_ is null and the
    // line stays 1.
    problemLine_ = 1;
    for (const wchar_t* at = start_; at && at < position_; ++at) problemLine_ += *at == L'\n';
}

bool XmlReader::Store(wchar_t ch, bool fromReference) {
    // Characters that come from references are never layout, so "&#32;&#32;" keeps both spaces.
    bool space = !fromReference && IsXmlSpace(ch);
    // Only the first character of a run of space, tab, CR or LF is stored: "a \n b" becomes "a b".
    if (space && lastWasSpace_) return true;
    lastWasSpace_ = space;
    if (bufferLength_ == bufferCapacity_) {
        // Growth goes 1024, 2048, 4096 characters and so on.
        int capacity = bufferCapacity_ ? bufferCapacity_ * 2 : kInitialBuffer;
        void* grown = std::realloc(buffer_, capacity * sizeof(wchar_t));
        // On failure the old buffer stays valid and the caller stops with false.
        if (!grown) return false;
        buffer_ = static_cast<wchar_t*>(grown);
        bufferCapacity_ = capacity;
    }
    buffer_[bufferLength_++] = ch;
    return true;
}

bool XmlReader::FlushText() {
    // Text and tag characters share the buffer, so it must be emptied before ReadTag starts
    // filling it.
    if (bufferLength_ > 0) OnText(WString(buffer_, bufferLength_));
    bufferLength_ = 0;
    return true;
}

wchar_t XmlReader::NextTextCharacter(bool& fromReference) {
    // Callers only come here while position_ < end_.
    wchar_t ch = *position_++;
    fromReference = false;
    if (ch != L'&') return ch;
    wchar_t value;
    int consumed = 0;
    if (!DecodeReference(position_, end_, value, consumed)) {
        NoteProblem(L"unknown character reference after \"&\"");
        return ch;  // the "&" stays as text and reading resumes right after it
    }
    // A decoded character is marked so that "&lt;" yields a '<' that ParseText stores as text
    // instead of opening a tag.
    position_ += consumed;
    fromReference = true;
    return value;
}

bool XmlReader::ReadTag() {
    bool inQuotes = false, closed = false;
    while (position_ < end_) {
        wchar_t ch = *position_++;
        // Outside quotes either bracket ends the tag; inside double quotes a '>' is kept, so a
        // value such as "a>b" does not cut the tag short.
        if (!inQuotes && (ch == L'>' || ch == L'<')) {
            if (ch == L'<') NoteProblem(L"a tag is not closed before the next \"<\"");
            closed = true;
            break;
        }
        if (ch == L'"') inQuotes = !inQuotes;
        // CR is dropped while tab and LF become spaces, so every line-break style folds to one
        // space in Store.
        if (ch == L'\r') continue;
        if (ch == L'\t' || ch == L'\n') ch = L' ';
        if (!Store(ch, false)) return false;
    }
    if (!closed) NoteProblem(L"the last tag is cut off by the end of the text");
    // A trailing '/' marks a self-closing tag: "br/" gives the tag "br" with selfClosing true.
    bool selfClosing = bufferLength_ > 0 && buffer_[bufferLength_ - 1] == L'/';
    WString tag(buffer_, bufferLength_ - (selfClosing ? 1 : 0));
    // The tag has already been copied out, so the buffer is free for the text that follows.
    bufferLength_ = 0;
    OnTag(tag, selfClosing);
    return true;
}

bool XmlReader::ParseText() {
    while (position_ < end_) {
        bool fromReference;
        wchar_t ch = NextTextCharacter(fromReference);
        // Only a literal '<' opens a tag; pending text is flushed first so OnText comes before the
        // tag's callbacks.
        if (ch == L'<' && !fromReference) {
            FlushText();
            if (!ReadTag()) return false;
        } else if (!Store(ch, fromReference)) {
            return false;
        }
    }
    return FlushText();
}

bool XmlReader::Parse(const wchar_t* text, size_t length) {
    // Resets the reading state so one reader can parse several texts in turn.
    start_ = position_ = text;
    end_ = text + length;
    bufferLength_ = 0;
    lastWasSpace_ = false;
    try {
        return ParseText();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {
// Splits the attribute part of a tag into (name, value) pairs.
class AttributeSplitter {
public:
    // Keeps a reference to the tag, so the splitter must not outlive it; `at` starts just after
    // the element name.
    AttributeSplitter(const WString& tag, int at) : tag_(tag), at_(at) {}

    bool Next(XmlAttribute& attribute, bool& unknownReference) {
        SkipSpace(tag_, at_);
        // Returns false once only spaces remain, which ends the attribute loop in OnTag.
        if (at_ >= Length()) return false;
        // Name and value share one budget: the name "id" leaves 254 characters for the value.
        int budget = kMaxAttributeText;
        attribute.name = TakeWhile(budget, [](wchar_t ch) { return ch != L' ' && ch != L'='; });
        WString raw;
        // If the name used up the whole budget, no value is read and the attribute's value is
        // empty.
        if (budget > 0) {
            SkipSpace(tag_, at_);
            // A name without '=' also gets an empty value.
            if (at_ < Length() && tag_[at_] == L'=') {
                ++at_;
                SkipSpace(tag_, at_);
                raw = TakeValue(budget);
            }
        }
        attribute.value = DecodeValue(raw, unknownReference);
        return true;
    }

private:
    int Length() const { return tag_.GetLength(); }

    template <typename Pred>
    WString TakeWhile(int& budget, Pred keep) {
        int first = at_;
        while (at_ < Length() && budget > 0 && keep(tag_[at_])) {
            ++at_;
            --budget;
        }
        return tag_.Mid(first, at_ - first);
    }

    WString TakeValue(int& budget) {
        // An unquoted value runs up to the next space.
        if (at_ >= Length() || tag_[at_] != L'"') return TakeWhile(budget, [](wchar_t ch) { return ch != L' '; });
        ++at_;
        WString value = TakeWhile(budget, [](wchar_t ch) { return ch != L'"'; });
        // Without a closing quote the value runs on to the end of the tag or of the budget.
        if (at_ < Length() && tag_[at_] == L'"') ++at_;
        return value;
    }

    static WString DecodeValue(const WString& raw, bool& unknownReference) {
        // A value without '&' is returned as it is, and the decoding loop is skipped.
        if (raw.Find(L'&') < 0) return raw;
        WString value;
        const wchar_t* end = raw.c_str() + raw.GetLength();
        for (const wchar_t* at = raw.c_str(); at < end;) {
            wchar_t ch = *at++;
            wchar_t decoded;
            int consumed = 0;
            if (ch == L'&') {
                if (DecodeReference(at, end, decoded, consumed)) {
                    ch = decoded;
                    at += consumed;
                } else {
                    // An unknown reference keeps its '&' as text. The flag only ever goes from
                    // false to true, so one bad value marks the whole tag.
                    unknownReference = true;
                }
            }
            value += ch;
        }
        return value;
    }

    const WString& tag_;
    int at_;
};
}  // namespace

void XmlReader::OnTag(const WString& tagText, bool selfClosing) {
    int at = 0;
    SkipSpace(tagText, at);
    // A leading '/' marks a closing tag; its attributes are never read.
    bool closing = at < tagText.GetLength() && tagText[at] == L'/';
    if (closing) ++at;
    int nameStart = at;
    while (at < tagText.GetLength() && tagText[at] != L' ') ++at;
    // The scan skips the whole name, but a name longer than 255 characters is cut to 255.
    WString name = tagText.Mid(nameStart, at - nameStart < kMaxElementName ? at - nameStart : kMaxElementName);
    if (closing) {
        OnEndElement(name);
        return;
    }
    XmlAttributeList attributes;
    AttributeSplitter splitter(tagText, at);
    XmlAttribute attribute;
    bool unknownReference = false;
    while (splitter.Next(attribute, unknownReference)) {
        // The check runs after Next has read one more attribute, so exactly 256 are kept and the
        // problem is noted at the 257th.
        if (attributes.GetSize() == kMaxAttributes) {
            NoteProblem(L"element <%s> has more than %d attributes; the rest are left out", name.c_str(),
                        int(kMaxAttributes));
            break;
        }
        attributes.Add(attribute);
    }
    if (unknownReference) NoteProblem(L"unknown character reference in an attribute of <%s>", name.c_str());
    OnStartElement(name, attributes, selfClosing);
}

// Starts at the document itself, which acts as the root whose children are the top-level elements.
XmlTreeBuilder::XmlTreeBuilder(XmlDocument* document) : document_(document), current_(document) {}

// Text goes to whichever element is open; text outside every element lands on the document.
void XmlTreeBuilder::OnText(const WString& text) { current_->AppendText(text); }

void XmlTreeBuilder::OnStartElement(const WString& name, const XmlAttributeList& attributes, bool selfClosing) {
    XmlNode* child = current_->AddChild(name);
    for (const XmlAttribute& attribute : attributes) child->SetAttribute(attribute.name, attribute.value);
    // A self-closing element takes no text or children, so the current node stays where it is.
    if (!selfClosing) current_ = child;
}

namespace {
// Text comes back trimmed: the line break written after every start tag is
// not part of the element's text.
void TrimText(XmlNode* node) { node->SetText(TrimXmlSpace(node->Text())); }
}  // namespace

void XmlTreeBuilder::OnEndElement(const WString& name) {
    if (current_ == document_ || current_->Name() != name) {
        // A stray or mismatched closing tag is ignored.
        if (current_ == document_) {
            NoteProblem(L"closing tag </%s> outside any element", name.c_str());
        } else {
            NoteProblem(L"closing tag </%s> does not match <%s>", name.c_str(), current_->Name().c_str());
        }
        return;
    }
    // Trimming waits until the element closes, when all of its text has been appended.
    TrimText(current_);
    current_ = current_->Parent();
}

void XmlTreeBuilder::Finish() {
    if (current_ != document_) NoteProblem(L"element <%s> is not closed", current_->Name().c_str());
    // Walks from the deepest open element up through the document and trims each one, since their
    // closing tags never came.
    for (XmlNode* node = current_; node; node = node->Parent()) TrimText(node);
    if (document_->ChildCount() == 0) NoteProblem(L"no element found");
    // Current is reset to the document, so no element is left as the target of later text.
    current_ = document_;
    document_->SetProblem(Problem(), ProblemLine());
}
