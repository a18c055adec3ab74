# Capture from the command line: its arguments in-process, and the real
# program capturing real windows of a helper process into each file format.
suite_gtest(NAME cmdcapture_unit_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/CaptureArgumentsTest.cpp
            LIBS vistrel_core PER_CASE)
