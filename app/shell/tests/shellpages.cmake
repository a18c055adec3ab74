# The welcome and about pages, the find dialog, the process view, the colour
# picker and the settings that the options sheet changes.
suite_gtest(NAME shell_pages_run_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellPagesRunTest.cpp
            ${vistrel_test_helpers}/RemoteControls.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 120)
add_dependencies(shell_pages_run_tests Vistrel WindowHelper MarkletU ArgsRecorder)

suite_gtest(NAME shell_pages_unit_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellPagesUnitTest.cpp
            LIBS vistrel_core PER_CASE)
add_dependencies(shell_pages_unit_tests WindowHelper)

# The options sheet's settings hint reaching a message view in this process.
suite_gtest(NAME options_hint_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/OptionsHintTest.cpp ${vistrel_test_helpers}/MessageViewHarness.cpp
                    ${CMAKE_SOURCE_DIR}/app/res/Vistrel.rc
            LIBS vistrel_core PER_CASE)
target_include_directories(options_hint_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)

# Every command of the program's menus, toolbars and accelerators, once.
suite_gtest(NAME all_commands_run_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AllCommandsRunTest.cpp
            ${vistrel_test_helpers}/RemoteControls.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 180)
add_dependencies(all_commands_run_tests Vistrel WindowHelper MarkletU)
