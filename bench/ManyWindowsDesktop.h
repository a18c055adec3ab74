// The window list's benchmarks: a helper process (ManyWindows.exe) holding
// thousands of real windows, the desktop they measure against.
#pragma once
#include <cstdio>
#include <string>
#include "TestSupport.h"

// Starts the helper and has it make `count` windows; false, said on the
// output, when it cannot.
inline bool StartManyWindows(testsupport::HelperProcess& helper, int count) {
    if (!helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"ManyWindows.exe"))) {
        printf("ManyWindows.exe could not be started\n");
        return false;
    }
    std::string ready;
    helper.ReadLine(ready, 10000);
    if (helper.Ask("build " + std::to_string(count), 600000) != "ok") {
        printf("The helper did not make its windows\n");
        return false;
    }
    return true;
}
