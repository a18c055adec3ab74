#include "VistrelApp.h"
#include <memory>
#include "CommandIds.h"
#include "CrashReport.h"
#include "DiagLog.h"
#include "DocTemplate.h"
#include "InstanceChecker.h"
#include "MainFrame.h"
#include "OutsideComponents.h"
#include "ProgramLog.h"
#include "ResourceText.h"
#include "Settings.h"
#include "ShowProperties.h"
#include "StringUtil.h"
#include "VistrelDoc.h"
#include "VistrelDocProcessMemory.h"
#include "VistrelDocMessages.h"
#include "VistrelViewMessages.h"
#include "OpenWindowMessagesDialog.h"
#include "WindowActions.h"
#include "MessagesOption.h"
#include "FindWindowsDialog.h"
#include "ProgramPages.h"
#include "Watcher.h"
#include "XmlEntities.h"
#include "resource.h"

namespace {
HINSTANCE g_instance = nullptr;
}  // namespace

void CVistrelApp::RegisterTemplates() {
    welcomeTemplate_ = AddDocTemplate(std::make_unique<DocTemplate>(
        IDR_WELCOME, [] { return new CVistrelDoc; }, [] { return new CVistrelView; }));
    AddDocTemplate(std::make_unique<DocTemplate>(
        IDR_MESSAGES, [] { return new CVistrelDocMessages; }, [] { return new CVistrelViewMessages; }));
    RegisterPropertiesTemplate(*this);
    RegisterProcessTemplate(*this);
}

bool CVistrelApp::OnCommand(UINT id) {
    HWND owner = frame_ ? frame_->Handle() : nullptr;
    if (id == ID_OPEN_WINDOW_MESSAGES) RunOpenWindowMessagesDialog(owner);
    else if (id == ID_PROPERTIES_BY_HANDLE) AskForWindowAndShowProperties(owner);
    else if (id == ID_FIND_WINDOWS_BY_CLASS) RunFindWindowsDialog(owner);
    else if (id == ID_APP_ABOUT) RunAboutBox(owner);
    // The welcome page is the only new document; it is made once and then brought forward.
    else if (id == ID_FILE_NEW) ShowWelcomePage();
    else return Application::OnCommand(id);
    return true;
}

bool CVistrelApp::OnUpdateCommand(CommandState& state) {
    return state.id == ID_OPEN_WINDOW_MESSAGES || state.id == ID_PROPERTIES_BY_HANDLE ||
           state.id == ID_FIND_WINDOWS_BY_CLASS || state.id == ID_APP_ABOUT || Application::OnUpdateCommand(state);
}

// "--messages HWND": the window's capture can only start once the hooks are in.
void CVistrelApp::OpenMessagesFromCommandLine() {
    const DWORD kHooksWaitMs = 5000;
    HWND window = nullptr;
    if (!MessagesOptionWindow(GetCommandLineW(), window)) return;
    if (!WaitForWatcher(kHooksWaitMs)) DiagLog(L"The hooks are not in yet; the message window may stay empty");
    OpenMessageWindow(window);
}

bool CVistrelApp::CreateMainFrame() {
    frame_ = new CMainFrame;
    frame_->SetSelfOwned(true);
    if (!frame_->Create()) {
        frame_ = nullptr;
        return false;
    }
    SetMainFrame(frame_);
    return true;
}

bool CVistrelApp::InitInstance() {
    outside::SetCrashCallback(ReportCrash);
    OpenProgramLog();
    outside::ReportMissingComponents();
    DiagLog(L"Starting Vistrel");
    DiagLog(L"Checking for other instance");
    // The instance is claimed before anything is shown: of two started at
    // the same moment, only one may come up and write the settings.
    CInstanceChecker checker(LoadResourceText(IDS_APP_TITLE));
    if (!checker.ClaimInstance()) {
        if (!checker.PreviousInstanceIsEnding()) {
            checker.ActivatePreviousInstance();
            return false;
        }
        DiagLog(L"The other instance's window has gone; starting anyway");
        checker.TakeOverRecord();
    }
    DiagLog(L"Finished checking for other instance");
    g_instance = GetModuleHandleW(nullptr);

    DiagLog(L"Loading settings");
    Settings::Instance().Load(Settings::DefaultPath());
    settingsLoaded_ = true;
    DiagLog(L"Finished loading settings");

    outside::InitHtmlControl(g_instance);
    Profile().SetRegistryKey(L"Corvane", LoadResourceText(IDS_APP_TITLE));
    DiagLog(L"LoadStdProfileSettings");

    DiagLog(L"Creating doc/view templates");
    RegisterTemplates();

    DiagLog(L"Creating mainframe");
    if (!CreateMainFrame()) return false;
    OnCommand(ID_FILE_NEW);
    ShowPropertiesFromCommandLine(GetCommandLineW());

    DiagLog(L"Showing the main window");
    ShowWindow(frame_->Handle(), ShowCommand());
    UpdateWindow(frame_->Handle());

    DiagLog(L"Tracking the current instance");
    checker.TrackFirstInstanceRunning(frame_->Handle());

    if (StartWatcher(frame_->Handle())) {
        OpenMessagesFromCommandLine();
        return true;
    }
    MessageBoxW(nullptr, L"Unable to create thread", LoadResourceText(IDS_APP_TITLE), MB_OK);
    return false;
}

int CVistrelApp::ExitInstance(int exitCode) {
    if (!settingsLoaded_) return exitCode;
    DiagLog(L"Stopping Vistrel...bye");
    StopWatcher();
    Settings::Instance().Save(Settings::DefaultPath());
    FreeXmlEntityTable();
    return exitCode;
}
