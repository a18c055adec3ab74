#include "TextFile.h"
#include "XmlFile.h"
#include "XmlSpace.h"
#include <vector>

namespace {
// Inside a tag the reader turns tabs and line breaks into spaces and folds
// runs of white space; in text it keeps only the first character of a run.
// Those characters are written as numeric references, which it keeps.
void AppendEscaped(WString& out, const WString& text, bool inAttribute) {
    bool afterSpace = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        wchar_t ch = text[i];
        bool space = IsXmlSpace(ch);
        switch (ch) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"':
            if (inAttribute) {
                out += L"&quot;";
                break;
            }
            out += ch;
            break;
        default:
            if (space && (afterSpace || (inAttribute && ch != L' '))) {
                out += WString::Formatted(L"&#%d;", int(ch));
            } else {
                out += ch;
            }
        }
        afterSpace = space;
    }
}

void AppendStartTag(WString& out, const XmlNode& node) {
    out += L"<";
    out += node.Name();
    const XmlAttributes& attributes = node.Attributes();
    for (size_t i = 0; i < attributes.GetCount(); ++i) {
        out += L" ";
        out += attributes.NameAt(i);
        out += L"=\"";
        AppendEscaped(out, TrimXmlSpace(attributes.ValueAt(i)), true);
        out += L"\"";
    }
    out += L">\r\n";
    AppendEscaped(out, TrimXmlSpace(node.Text()), false);
}
}  // namespace

void WriteXml(const XmlNode& node, WString& buffer) {
    // An explicit stack instead of recursion: loaded trees may be very deep.
    struct Frame {
        const XmlNode* node;
        size_t next;
    };
    std::vector<Frame> stack{{&node, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.node->ChildCount()) {
            const XmlNode* child = top.node->ChildAt(top.next++);
            AppendStartTag(buffer, *child);
            stack.push_back({child, 0});
            continue;
        }
        const XmlNode* done = top.node;
        stack.pop_back();
        if (!stack.empty()) {
            buffer += L"</";
            buffer += done->Name();
            buffer += L">";
        }
    }
}

bool SaveXmlFile(const XmlDocument& document, const wchar_t* path) {
    WString text;
    WriteXml(document, text);
    return WriteTextFileUtf8(path, text);
}
