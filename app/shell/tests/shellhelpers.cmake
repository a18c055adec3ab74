# Clipboard text, browser launching and view tooltips, in-process.
suite_gtest(NAME shell_helpers_tests PER_CASE
    SOURCES ShellHelpersTest.cpp ShellHelpersStrings.rc
    LIBS vistrel_core)
add_executable(ArgsRecorder WIN32 ArgsRecorder.cpp)
suite_unicode(ArgsRecorder)
add_dependencies(shell_helpers_tests ArgsRecorder)
