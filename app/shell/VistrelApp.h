// CVistrelApp: Vistrel's start-up, in a fixed order with one log line per
// stage, and its orderly shutdown.
#pragma once
#include "Application.h"

class DocTemplate;
class CMainFrame;

class CVistrelApp : public Application {
public:
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

protected:
    bool InitInstance() override;
    int ExitInstance(int exitCode) override;

private:
    void RegisterTemplates();
    bool CreateMainFrame();
    void OpenMessagesFromCommandLine();

    DocTemplate* welcomeTemplate_ = nullptr;
    CMainFrame* frame_ = nullptr;
    // A second instance ends before it reads the settings, and must not write them.
    bool settingsLoaded_ = false;
};
