// CVistrelDocProcessMemory: one process, opened with the least rights its
// view needs. There is one document per process id.
#pragma once
#include "Document.h"
#include "WString.h"

class CVistrelDocProcessMemory : public Document {
public:
    ~CVistrelDocProcessMemory() override;
    // Stores the id, titles the document "Process %d - %s" after the
    // executable and opens the process (the handle stays empty when it refuses).
    void SetProcess(DWORD processId);
    DWORD ProcessId() const { return processId_; }
    HANDLE Process() const { return process_; }
    DWORD GrantedAccess() const { return granted_; }
    // The executable as it was when the process was set (it may end since).
    const WString& ImagePath() const { return imagePath_; }

private:
    DWORD processId_ = 0;
    bool processSet_ = false;
    HANDLE process_ = nullptr;
    DWORD granted_ = 0;
    WString imagePath_;
};

class Application;
class DocTemplate;
// Adds the process document type to the application (the fourth type).
DocTemplate* RegisterProcessTemplate(Application& app);

// Activates the view of the process when one is open, else opens one.
void ShowProcess(DWORD processId);
