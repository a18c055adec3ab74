// A named file mapping and one view of it, as the watcher and the hooked
// processes share them. The watcher makes its objects for the user's own
// processes only and never takes one that someone made before it; a hooked
// process opens them by name and checks that the view is as large as it needs.
#pragma once
#include <windows.h>
#include <cstddef>

class NamedView {
public:
    enum class Access { Read, ReadWrite };

    NamedView() = default;
    ~NamedView() { Close(); }
    NamedView(const NamedView&) = delete;
    NamedView& operator=(const NamedView&) = delete;

    // Makes a new zero-filled mapping of `bytes`; false, with a log line, when
    // one of that name existed already (somebody else's) or none could be made.
    bool Create(const wchar_t* name, size_t bytes);
    // Opens an existing mapping; false when there is none or it is smaller than `bytes`.
    bool Open(const wchar_t* name, size_t bytes, Access access);
    void Close();

    void* View() const { return view_; }
    HANDLE Mapping() const { return mapping_; }

private:
    HANDLE mapping_ = nullptr;
    void* view_ = nullptr;
};

// The security of the objects the watcher makes: full access for the user
// who runs it, none for anyone else. Null when it cannot be built (the
// objects then get the default security).
SECURITY_ATTRIBUTES* UserOnlySecurity();

// Makes a new named auto-reset event with UserOnlySecurity; null, with a log
// line, when one of that name existed already or none could be made.
HANDLE CreateOwnEvent(const wchar_t* name);
