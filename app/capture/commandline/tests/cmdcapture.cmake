# Capture from the command line: its arguments in-process, and the real
# program capturing real windows of a helper process into each file format.
suite_gtest(NAME cmdcapture_unit_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/CaptureArgumentsTest.cpp
            LIBS vistrel_core PER_CASE)

suite_gtest(NAME cmdcapture_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/CmdCaptureRunTest.cpp ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi PER_CASE TIMEOUT 180)
add_dependencies(cmdcapture_run_tests Vistrel WindowHelper)

if(SUITE_ARCH STREQUAL "x64")
    add_test(NAME cmdcapture_csv_reads_back
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cmdcapture_csv_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(cmdcapture_csv_reads_back PROPERTIES TIMEOUT 180)
    suite_test_alone(cmdcapture_csv_reads_back)
endif()
