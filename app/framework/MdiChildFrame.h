// MdiChildFrame: the MDI child window around one view. Commands go to the
// view first, then its document, then this frame.
#pragma once
#include "CommandTarget.h"
#include "Window.h"

class DocTemplate;
class Document;
class MdiFrame;
class View;

class MdiChildFrame : public Window, public CommandTarget {
public:
    explicit MdiChildFrame(DocTemplate& docTemplate) : template_(docTemplate) {}

    bool CreateChild(MdiFrame& frame, const wchar_t* title);
    bool AttachView(View* view, Document* document);
    void ShowAndActivate();

    View* GetView() const { return view_; }
    DocTemplate& GetTemplate() const { return template_; }
    bool RouteCommand(UINT id);
    bool RouteUpdate(CommandState& state);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone() override;

private:
    DocTemplate& template_;
    MdiFrame* frame_ = nullptr;
    View* view_ = nullptr;
};
