#include "OptionsDialog.h"
#include <commdlg.h>
#include "Application.h"
#include "DocTemplate.h"
#include "Document.h"
#include "PropertySheetDialog.h"
#include "ResourceText.h"
#include "Settings.h"
#include "resource.h"

namespace {
// Tells the views to redraw with new colours.
constexpr LPARAM kSettingsChangedHint = 1;

class MessagesPage : public PropertyPage {
public:
    explicit MessagesPage(Settings& settings) : PropertyPage(IDD_OPTIONS_MESSAGES), settings_(settings) {}

protected:
    void DoDataExchange(DataExchange& exchange) override {
        exchange.CheckBox(IDC_SHOW_MESSAGE_NUMBERS, settings_.showMessageNumbers);
        exchange.CheckBox(IDC_PARAMETERS_ON_ONE_LINE, settings_.parametersOnOneLine);
        exchange.CheckBox(IDC_SHOW_MESSAGE_TIMES, settings_.showMessageTimes);
        exchange.CheckBox(IDC_AUTO_EXPAND, settings_.autoExpandMessages);
        exchange.CheckBox(IDC_SHOW_POST_SEND, settings_.showPostSendStatus);
        exchange.CheckBox(IDC_WARN_BEFORE_CLEARING, settings_.warnBeforeClearingMessages);
    }

private:
    Settings& settings_;
};

// Each colour button shows its colour and opens the colour dialog.
class ColoursPage : public PropertyPage {
public:
    explicit ColoursPage(Settings& settings)
        : PropertyPage(IDD_OPTIONS_COLOURS),
          settings_(settings),
          bookmark_(settings.bookmarkColour),
          highlight_(settings.messageHighlightColour) {}

protected:
    void DoDataExchange(DataExchange& exchange) override {
        if (!exchange.Saving()) return;
        settings_.bookmarkColour = bookmark_;
        settings_.messageHighlightColour = highlight_;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override {
        if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (COLORREF* colour = ColourOf(item->CtlID)) DrawSwatch(*item, *colour);
            result = TRUE;
            return true;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            if (COLORREF* colour = ColourOf(LOWORD(wParam))) {
                Choose(*colour);
                InvalidateRect(reinterpret_cast<HWND>(lParam), nullptr, TRUE);
                return true;
            }
        }
        return false;
    }

private:
    COLORREF* ColourOf(UINT controlId) {
        if (controlId == IDC_BOOKMARK_COLOUR) return &bookmark_;
        if (controlId == IDC_HIGHLIGHT_COLOUR) return &highlight_;
        return nullptr;
    }

    // The automatic colour (high byte set) shows as the button face.
    static void DrawSwatch(const DRAWITEMSTRUCT& item, COLORREF colour) {
        RECT rect = item.rcItem;
        DrawFrameControl(item.hDC, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (item.itemState & ODS_SELECTED ? DFCS_PUSHED : 0));
        InflateRect(&rect, -4, -4);
        bool automatic = (colour & 0xFF000000) != 0 || (item.itemState & ODS_DISABLED);
        HBRUSH brush = CreateSolidBrush(automatic ? GetSysColor(COLOR_BTNFACE) : colour);
        FillRect(item.hDC, &rect, brush);
        DeleteObject(brush);
        DrawEdge(item.hDC, &rect, EDGE_SUNKEN, BF_RECT);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    }

    void Choose(COLORREF& colour) {
        static COLORREF custom[16] = {};
        CHOOSECOLORW choose = {};
        choose.lStructSize = sizeof choose;
        choose.hwndOwner = hwnd_;
        choose.rgbResult = colour & 0x00FFFFFF;
        choose.lpCustColors = custom;
        choose.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
        if (ChooseColorW(&choose)) colour = choose.rgbResult;
    }

    Settings& settings_;
    COLORREF bookmark_;
    COLORREF highlight_;
};
}  // namespace

void RunOptionsDialog(HWND parent) {
    Settings& settings = Settings::Instance();
    MessagesPage messages(settings);
    ColoursPage colours(settings);
    PropertySheetDialog sheet(LoadResourceText(IDS_OPTIONS_TITLE), parent);
    sheet.AddPage(&messages);
    sheet.AddPage(&colours);
    if (sheet.DoModal() != IDOK) return;
    for (const auto& docTemplate : Application::Current()->Templates()) {
        std::vector<Document*> documents = docTemplate->Documents();
        for (Document* document : documents) document->UpdateAllViews(nullptr, kSettingsChangedHint);
    }
}
