# Clipboard text, browser launching and view tooltips, in-process.
suite_gtest(NAME shell_helpers_tests PER_CASE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellHelpersTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ShellHelpersStrings.rc
    LIBS vistrel_core)
add_executable(ArgsRecorder WIN32 ${CMAKE_CURRENT_LIST_DIR}/ArgsRecorder.cpp)
suite_unicode(ArgsRecorder)
add_dependencies(shell_helpers_tests ArgsRecorder)
