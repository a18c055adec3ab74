// Application: the program object. It owns the document templates and the
// registry profile, runs the message loop (accelerators, idle update of
// command states) and takes the commands nobody else took.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "CommandTarget.h"
#include "RegistryProfile.h"

class DocTemplate;
class MdiFrame;

class Application : public CommandTarget {
public:
    Application();
    ~Application() override;
    static Application* Current();

    // The whole program: start-up, message loop, shutdown; returns the exit code.
    int Main(int showCommand);
    int ShowCommand() const { return showCommand_; }

    void SetMainFrame(MdiFrame* frame) { mainFrame_ = frame; }
    MdiFrame* MainFrame() const { return mainFrame_; }
    RegistryProfile& Profile() { return profile_; }

    // The application keeps the template.
    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& Templates() const { return templates_; }

    // Modeless dialogs get their keys (Tab, Enter, Escape) from the message
    // loop while they are registered; function keys still reach the frame's
    // accelerators, so that F-key commands work from inside a dialog too.
    void AddModelessDialog(HWND dialog);
    void RemoveModelessDialog(HWND dialog);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

protected:
    // False ends the program without running the message loop.
    virtual bool InitInstance() = 0;
    virtual int ExitInstance(int exitCode) { return exitCode; }
    // A new document of the one template that names new files.
    void OnFileNew();

private:
    int Run();
    bool TranslateFrameMessage(MSG& message);
    static bool TriggersIdleUpdate(const MSG& message);
    HWND ModelessDialogOf(const MSG& message) const;

    int showCommand_ = SW_SHOWNORMAL;
    MdiFrame* mainFrame_ = nullptr;
    RegistryProfile profile_;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    std::vector<HWND> modelessDialogs_;
};
