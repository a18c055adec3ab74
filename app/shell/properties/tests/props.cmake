# Window descriptions and the properties view.
suite_gtest(NAME props_template_tests PER_CASE
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropsTemplateTest.cpp ${CMAKE_SOURCE_DIR}/app/res/Templates.rc
            LIBS vistrel_core)
target_include_directories(props_template_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)
add_dependencies(props_template_tests WindowHelper)

suite_gtest(NAME props_view_tests PER_CASE
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropsViewTest.cpp ${CMAKE_SOURCE_DIR}/app/res/Templates.rc
            LIBS vistrel_core)
target_include_directories(props_view_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)
add_dependencies(props_view_tests MarkletU Vistrel)

# The real program describing the windows of a helper process.
suite_gtest(NAME props_run_tests PER_CASE TIMEOUT 120
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropsRunTest.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi)
add_dependencies(props_run_tests Vistrel WindowHelper MarkletU)

if(SUITE_ARCH STREQUAL "x64")
    add_test(NAME props_saved_page_reads_as_html
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/props_saved_page_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(props_saved_page_reads_as_html PROPERTIES TIMEOUT 120)
    suite_test_alone(props_saved_page_reads_as_html)
endif()

# Built without the template resources on purpose.
suite_gtest(NAME props_fallback_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropsFallbackTest.cpp LIBS vistrel_core)
