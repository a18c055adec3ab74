#include "Application.h"
#include <algorithm>
#include "CommandIds.h"
#include "DocTemplate.h"
#include "MdiFrame.h"

namespace {
Application* s_current = nullptr;
}

Application::Application() { s_current = this; }

Application::~Application() {
    if (s_current == this) s_current = nullptr;
}

Application* Application::Current() { return s_current; }

DocTemplate* Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    templates_.push_back(std::move(docTemplate));
    return templates_.back().get();
}

int Application::Main(int showCommand) {
    showCommand_ = showCommand;
    int exitCode = InitInstance() ? Run() : 0;
    return ExitInstance(exitCode);
}

namespace {
bool IsFunctionKey(const MSG& message) {
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam >= VK_F1 &&
           message.wParam <= VK_F24;
}

// A key typed into a text box of the frame itself (the window list's filter)
// that the box has a use for: Ctrl+C copies the box's text, not the frame's
// selection. Only keys with Ctrl ask the window's class.
bool IsTextBoxKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
    wchar_t name[8] = L"";
    return GetClassNameW(message.hwnd, name, 8) && lstrcmpiW(name, L"Edit") == 0;
}
}  // namespace

void Application::AddModelessDialog(HWND dialog) {
    if (dialog && std::find(modelessDialogs_.begin(), modelessDialogs_.end(), dialog) == modelessDialogs_.end())
        modelessDialogs_.push_back(dialog);
}

void Application::RemoveModelessDialog(HWND dialog) {
    modelessDialogs_.erase(std::remove(modelessDialogs_.begin(), modelessDialogs_.end(), dialog),
                           modelessDialogs_.end());
}

// Only keys need a dialog's handling, and asking whether a window is a
// dialog's child is a trip to the window server: other messages skip it.
HWND Application::ModelessDialogOf(const MSG& message) const {
    if (modelessDialogs_.empty() || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return nullptr;
    for (HWND dialog : modelessDialogs_)
        if (message.hwnd == dialog || IsChild(dialog, message.hwnd)) return dialog;
    return nullptr;
}

// Keys typed into a modeless dialog are the dialog's (Ctrl+C copies from its
// text box), except function keys, which stay the frame's commands; so are
// the Ctrl keys typed into a text box of the frame.
bool Application::TranslateFrameMessage(MSG& message) {
    HWND dialog = ModelessDialogOf(message);
    if (!dialog && IsTextBoxKey(message)) return false;
    if (mainFrame_ && mainFrame_->Handle() && (!dialog || IsFunctionKey(message))) {
        if (!dialog && mainFrame_->MdiClient() && TranslateMDISysAccel(mainFrame_->MdiClient(), &message)) return true;
        HACCEL accelerators = mainFrame_->Accelerators();
        if (accelerators && TranslateAcceleratorW(mainFrame_->Handle(), accelerators, &message)) return true;
    }
    return dialog && IsDialogMessageW(dialog, &message);
}

// Timers and paints come often and change no command state.
bool Application::TriggersIdleUpdate(const MSG& message) {
    return message.message != WM_TIMER && message.message != WM_PAINT && message.message != WM_NULL;
}

int Application::Run() {
    bool idlePending = true;
    MSG message;
    for (;;) {
        while (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (idlePending && mainFrame_ && mainFrame_->Handle()) mainFrame_->OnIdleUpdate();
            idlePending = false;
            WaitMessage();
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        if (!TranslateFrameMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (TriggersIdleUpdate(message)) idlePending = true;
    }
    return static_cast<int>(message.wParam);
}

void Application::OnFileNew() {
    for (const auto& docTemplate : templates_) {
        if (!docTemplate->GetDocString(DocTemplate::kFileNewName).IsEmpty() && mainFrame_) {
            docTemplate->OpenNewDocument(*mainFrame_);
            return;
        }
    }
}

bool Application::OnCommand(UINT id) {
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_APP_EXIT:
        if (mainFrame_ && mainFrame_->Handle()) PostMessageW(mainFrame_->Handle(), WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

bool Application::OnUpdateCommand(CommandState& state) { return state.id == ID_FILE_NEW || state.id == ID_APP_EXIT; }
