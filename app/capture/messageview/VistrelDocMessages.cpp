#include "VistrelDocMessages.h"
#include "Application.h"
#include "DocTemplate.h"
#include "Watcher.h"
#include "resource.h"

CVistrelDocMessages::~CVistrelDocMessages() {
    if (watching_) RemoveWatch(window_);
    DestroyRecords();
}

void CVistrelDocMessages::SetWindow(HWND window) {
    window_ = window;
    wchar_t className[1025] = {};
    if (GetClassNameW(window, className, 1025) > 0) {
        title_ = WString::Formatted(L"Messages %8.8lX: (%s)",
                                    static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)), className);
        SetTitle(title_);
    }
}

// A class watch may have started the capture when the window was created: the
// document then takes over that list with everything parked in it so far.
void CVistrelDocMessages::StartWatch() {
    bool adopted = IsWatched(window_);
    if (!adopted) AddWatch(window_);
    watching_ = true;
    if (adopted) FetchNewMessages();
}

void CVistrelDocMessages::FetchNewMessages() {
    GrowableArray<MessageRecord*> arrived;
    if (!TakeMessages(window_, arrived)) return;
    ShowLostMessages();
    for (MessageRecord* record : arrived) {
        record->number = records_.GetSize();
        records_.Add(record);
    }
    UpdateAllViews(nullptr, kHintNewRecords, &arrived);
}

// The title tells how many of the window's messages the capture lost, so a
// gap in the rows is never mistaken for a quiet window.
void CVistrelDocMessages::ShowLostMessages() {
    size_t lost = LostMessages(window_);
    if (lost == shownLost_ || title_.IsEmpty()) return;
    shownLost_ = lost;
    SetTitle(title_ + WString::Formatted(L" - %lu messages lost", static_cast<unsigned long>(lost)));
}

void CVistrelDocMessages::Clear() {
    // The views let go of the rows first: each row points at a record.
    UpdateAllViews(nullptr, kHintCleared, nullptr);
    DestroyRecords();
}

void CVistrelDocMessages::DestroyRecords() {
    for (MessageRecord* record : records_) delete record;
    records_.RemoveAll();
}

std::vector<CVistrelDocMessages*> CVistrelDocMessages::AllFor(HWND window) {
    std::vector<CVistrelDocMessages*> found;
    Application* application = Application::Current();
    if (!application) return found;
    for (const auto& docTemplate : application->Templates()) {
        if (docTemplate->ResourceId() != IDR_MESSAGES) continue;
        for (Document* document : docTemplate->Documents()) {
            auto* messages = static_cast<CVistrelDocMessages*>(document);
            if (messages->GetWindow() == window) found.push_back(messages);
        }
    }
    return found;
}

void CVistrelDocMessages::OnMessagesArrived(HWND window) {
    for (CVistrelDocMessages* document : AllFor(window)) document->FetchNewMessages();
}
