/*
 * Runs the Options property sheet. One page binds the message display check boxes and the lookup
 * address, and the other binds two colour buttons. Both pages work on the shared Settings instance
 * through references. Only when the sheet closes with OK does every document of every template get
 * a settings-changed hint, so its views can take up the new values.
 */
#include "OptionsDialog.h"
#include "Application.h"
#include "ColourPicker.h"
#include "DocTemplate.h"
#include "LookupAddress.h"
#include "Document.h"
#include "PropertySheetDialog.h"
#include "ResourceText.h"
#include "Settings.h"
#include "resource.h"

namespace {
class MessagesPage : public PropertyPage {
public:
    explicit MessagesPage(Settings& settings) : PropertyPage(IDD_OPTIONS_MESSAGES), settings_(settings) {}

protected:
    // Each call moves the seven check boxes and the address between the controls and settings_, in
    // the direction Saving() gives.
    void DoDataExchange(DataExchange& exchange) override {
        exchange.CheckBox(IDC_SHOW_MESSAGE_NUMBERS, settings_.showMessageNumbers);
        exchange.CheckBox(IDC_PARAMETERS_ON_ONE_LINE, settings_.parametersOnOneLine);
        exchange.CheckBox(IDC_SHOW_MESSAGE_TIMES, settings_.showMessageTimes);
        exchange.CheckBox(IDC_TIMES_SINCE_PREVIOUS, settings_.timesSincePreviousRow);
        exchange.CheckBox(IDC_AUTO_EXPAND, settings_.autoExpandMessages);
        exchange.CheckBox(IDC_SHOW_POST_SEND, settings_.showPostSendStatus);
        exchange.CheckBox(IDC_WARN_BEFORE_CLEARING, settings_.warnBeforeClearingMessages);
        exchange.Text(IDC_LOOKUP_ADDRESS, settings_.lookupAddress);
        // An emptied field brings back the default address.
        if (exchange.Saving()) {
            // Trimming comes first, so a field of only spaces also counts as empty and gets
            // kDefaultLookupAddress.
            settings_.lookupAddress.TrimLeft();
            settings_.lookupAddress.TrimRight();
            if (settings_.lookupAddress.IsEmpty()) settings_.lookupAddress = kDefaultLookupAddress;
        }
    }

private:
    Settings& settings_;
};

// Each colour button shows its colour and opens the palette, with the
// "Automatic" and "More Colours..." rows.
class ColoursPage : public PropertyPage {
public:
    explicit ColoursPage(Settings& settings) : PropertyPage(IDD_OPTIONS_COLOURS), settings_(settings) {}

protected:
    // The pickers are attached only once the page's controls exist, and they start from the
    // current colours.
    void OnInitPage() override {
        bookmark_.Attach(GetDlgItem(hwnd_, IDC_BOOKMARK_COLOUR), settings_.bookmarkColour, true, true);
        highlight_.Attach(GetDlgItem(hwnd_, IDC_HIGHLIGHT_COLOUR), settings_.messageHighlightColour, true, true);
    }

    void DoDataExchange(DataExchange& exchange) override {
        // Loading does nothing here, since the pickers took their colours in OnInitPage; only
        // saving reads them back.
        if (!exchange.Saving()) return;
        settings_.bookmarkColour = bookmark_.Colour();
        settings_.messageHighlightColour = highlight_.Colour();
    }

private:
    Settings& settings_;
    CColourPicker bookmark_;
    CColourPicker highlight_;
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
        // The document list is copied before the update, so a view that changes a template's
        // documents does not disturb this loop.
        std::vector<Document*> documents = docTemplate->Documents();
        for (Document* document : documents) document->UpdateAllViews(nullptr, kHintSettingsChanged);
    }
}
