/*
 * Stands up one message document and its view in this process, with a plain host window in place
 * of the main frame and a target window to watch. Open must come first: it starts the watcher,
 * builds the document and view on the target, and starts the watch. SendPacket hands a packet to
 * the watcher window; when the host hears that messages arrived for the target, it has the
 * document fetch them, and the view turns records into rows. The static HostProc reaches this
 * object through g_harness, so only one harness works at a time.
 */
#include "MessageViewHarness.h"
#include "MessageFilterFile.h"
#include "PacketSend.h"
#include "TestSupport.h"
#include "Watcher.h"
#include "WatcherMessages.h"

namespace {
const wchar_t kHostClass[] = L"MessageViewHarness-host";
// Set by Open and cleared by the destructor; a harness opened later takes it over.
MessageViewHarness* g_harness = nullptr;
}  // namespace

// The host stands in for the main frame: it hears of arrivals and has the
// document take them, as the frame does.
LRESULT CALLBACK MessageViewHarness::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only arrival notices for the document's own window make it fetch; every other message gets
    // the default handling.
    if (message == VN_MESSAGESARRIVED && g_harness && g_harness->document_ &&
        reinterpret_cast<HWND>(wParam) == g_harness->document_->GetWindow()) {
        g_harness->document_->FetchNewMessages();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool MessageViewHarness::Open() {
    g_harness = this;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHostClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A second registration of the same class fails, which is ignored; later harnesses go on using
    // the first one, which has the same procedure.
    RegisterClassW(&wc);
    host_ = CreateWindowExW(0, kHostClass, L"Messages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                            nullptr, wc.hInstance, nullptr);
    testsupport::TestWindow::EnsureClass(L"MessageViewTarget");
    // Each harness starts without what an earlier view of the class hid.
    DeleteFileW(FilterFilePath(L"MessageViewTarget"));
    target_ = CreateWindowExW(0, L"MessageViewTarget", L"target", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
    // On failure the windows already made stay in host_ and target_, and the destructor destroys
    // them.
    if (!host_ || !target_ || !StartWatcher(host_, false) || !WaitForWatcher(5000)) return false;
    document_ = new CVistrelDocMessages;
    document_->SetWindow(target_);
    view_ = new CVistrelViewMessages;
    // No window owns the document and view yet, so a failed creation has to delete both here.
    if (!view_->CreateView(host_, document_)) {
        delete view_;
        view_ = nullptr;
        delete document_;
        document_ = nullptr;
        return false;
    }
    view_->OnInitialUpdate();
    document_->StartWatch();
    return true;
}

void MessageViewHarness::CloseView() {
    // The view owns itself; its document goes with it and stops the watch.
    if (view_) DestroyWindow(view_->Handle());
    // Nothing is deleted here, because destroying the view's window frees both objects; a second
    // call finds view_ null and does nothing.
    view_ = nullptr;
    document_ = nullptr;
}

MessageViewHarness::~MessageViewHarness() {
    // The view and its watch go first, while the watcher still runs; the host window goes last,
    // after the watcher has stopped.
    CloseView();
    StopWatcher();
    if (target_) DestroyWindow(target_);
    if (host_) DestroyWindow(host_);
    g_harness = nullptr;
}

PacketFields MessageViewHarness::Message(UINT message, bool isReturn, UINT groupMask, UINT family) const {
    PacketFields fields;
    fields.window = target_;
    fields.known = true;
    fields.message = message;
    fields.isReturn = isReturn;
    fields.groupMask = groupMask;
    fields.family = family;
    // The time is UTC, from GetSystemTime.
    GetSystemTime(&fields.time);
    return fields;
}

bool MessageViewHarness::SendPacket(const PacketFields& fields, const wchar_t* name,
                                    const std::vector<std::wstring>& lines) {
    // The packet goes to the watcher window that Open started.
    return SendCapturedPacket(WatcherWindow(), fields, name, lines);
}

bool MessageViewHarness::WaitForRecords(size_t count, DWORD timeoutMs) {
    // Both tests are needed, because the document can hold records that the view has not yet given
    // rows. After CloseView, document_ is null, so this waits out the whole timeout and returns
    // false.
    return testsupport::PumpUntil(
        [&] { return document_ && document_->Records().GetSize() >= count && view_->IsCaughtUp(); }, timeoutMs);
}

int MessageViewHarness::RowCount() const {
    return static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0));
}

std::vector<std::wstring> MessageViewHarness::Rows() const {
    // Rows are read from the view's window text, not from the list box.
    int length = GetWindowTextLengthW(ViewWindow());
    std::wstring text(length + 1, L'\0');
    GetWindowTextW(ViewWindow(), &text[0], length + 1);
    text.resize(length);
    std::vector<std::wstring> rows;
    if (text.empty()) return rows;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L"\r\n", start);
        // A row's own lines start with a tab; they stay with their row.
        while (end != std::wstring::npos && end + 2 < text.size() && text[end + 2] == L'\t')
            end = text.find(L"\r\n", end + 2);
        // For "A\r\n\tx\r\nB", the first CRLF is followed by a tab, so the row runs on to the next
        // one, giving "A\r\n\tx" and then "B"; text that ends in CRLF gives an empty last row.
        rows.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 2;
    }
    return rows;
}

void MessageViewHarness::Command(UINT id) {
    // Calls the handler directly rather than through WM_COMMAND. The wait gives up after 10
    // seconds and does not report whether the view caught up.
    view_->OnCommand(id);
    testsupport::PumpUntil([&] { return !view_ || view_->IsCaughtUp(); }, 10000);
}
