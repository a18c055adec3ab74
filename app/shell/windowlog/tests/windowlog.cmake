# The window log, the class watches and the style editor.

# In this process: texts, menu choice, completion, the watch store, and the
# capture a class watch starts, through the watcher window without hooks.
suite_gtest(NAME windowlog_unit_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowLogUnitTest.cpp
            LIBS vistrel_core PER_CASE)
add_dependencies(windowlog_unit_tests WindowHelper log)

# The real program: log lines of a helper's windows, the watch dialogs, views
# opened by a watch and the style editor.
suite_gtest(NAME windowlog_run_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowLogRunTest.cpp
            ${vistrel_test_helpers}/RemoteControls.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 300)
add_dependencies(windowlog_run_tests Vistrel WindowHelper)
