# The window list, picker, highlight and quick info bar.

# In this process: the trees filled with a helper process's windows, the picker's rules.
suite_gtest(NAME tree_model_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowTreeTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WindowFilterTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PickerRulesTest.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE)
add_dependencies(tree_model_tests Vistrel)
add_dependencies(tree_model_tests WindowHelper)

# The real program: window events in the tree, the picker's drag, the highlight.
suite_gtest(NAME tree_run_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/TreeRunTest.cpp
            ${vistrel_test_helpers}/WindowBurst.cpp ${vistrel_test_helpers}/RemoteControls.cpp
            ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 120)
add_dependencies(tree_run_tests Vistrel WindowHelper ManyWindows)

if(SUITE_ARCH STREQUAL "x64")
    add_test(NAME tree_screenshot COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tree_screenshot_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(tree_screenshot PROPERTIES TIMEOUT 120)
    suite_test_alone(tree_screenshot)
endif()
# Ten thousand windows made, listed and filtered take longer than the others.
set_tests_properties(treeRunFilter.TenThousandWindowsNarrowToTheMatchesAndTheirAncestors PROPERTIES TIMEOUT 600)
suite_test_alone(treeRunFilter.TenThousandWindowsNarrowToTheMatchesAndTheirAncestors)
