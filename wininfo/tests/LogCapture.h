// Sends this test process's diagnostic lines to a fresh file and reads them back.
#pragma once
#include <string>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string Text() const;  // UTF-8
    bool Contains(const std::string& utf8) const { return Text().find(utf8) != std::string::npos; }

private:
    std::wstring folder_;
    std::wstring path_;
};
