# The message document and view: in-process through the watcher window, and
# the real program capturing a helper's window through the hooks.
suite_gtest(NAME msgview_unit_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgViewUnitTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MsgViewRoadTest.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/MsgFindUnitTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MsgStatsUnitTest.cpp
                    ${vistrel_test_helpers}/MessageViewHarness.cpp
                    ${CMAKE_SOURCE_DIR}/app/res/Vistrel.rc
            LIBS vistrel_core PER_CASE)
target_include_directories(msgview_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)

# The real program through the hooks, with a helper process's window.
suite_gtest(NAME msgview_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgViewRunTest.cpp ${vistrel_test_helpers}/RemoteMessageView.cpp
                    ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 240)
add_dependencies(msgview_run_tests Vistrel WindowHelper)

# Find in the real program's view: the dialog, F3 and the menu, over a helper's window.
suite_gtest(NAME msgview_find_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgFindRunTest.cpp ${vistrel_test_helpers}/RemoteMessageView.cpp
                    ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 240)
target_include_directories(msgview_find_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)
add_dependencies(msgview_find_run_tests Vistrel WindowHelper)

# Statistics in the real program's view: opened by the menu command, counts
# read back through the clipboard, bars clicked with the real mouse.
suite_gtest(NAME msgview_stats_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgStatsRunTest.cpp ${vistrel_test_helpers}/RemoteMessageView.cpp
                    ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 240)
target_include_directories(msgview_stats_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)
add_dependencies(msgview_stats_run_tests Vistrel WindowHelper)
