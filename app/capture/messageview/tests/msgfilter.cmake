# Message filters and saved messages: file formats and names in-process, and
# the real program keeping filters, running the filter dialog and saving.
suite_gtest(NAME msgfilter_unit_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgFilterUnitTest.cpp ${vistrel_test_helpers}/MessageViewHarness.cpp
                    ${CMAKE_SOURCE_DIR}/app/res/Vistrel.rc
            LIBS vistrel_core PER_CASE)
target_include_directories(msgfilter_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)

suite_gtest(NAME msgfilter_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/MsgFilterRunTest.cpp ${vistrel_test_helpers}/RemoteMessageView.cpp
                    ${vistrel_test_helpers}/RemoteControls.cpp
                    ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 180)
target_include_directories(msgfilter_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/res)
add_dependencies(msgfilter_run_tests Vistrel WindowHelper)

if(SUITE_ARCH STREQUAL "x64")
    add_test(NAME msgfilter_saved_xml_reads_back
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/msgfilter_saved_xml_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(msgfilter_saved_xml_reads_back PROPERTIES TIMEOUT 180)
    suite_test_alone(msgfilter_saved_xml_reads_back)
    add_test(NAME msgfilter_saved_csv_reads_back
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/msgfilter_saved_csv_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(msgfilter_saved_csv_reads_back PROPERTIES TIMEOUT 180)
    suite_test_alone(msgfilter_saved_csv_reads_back)
endif()
