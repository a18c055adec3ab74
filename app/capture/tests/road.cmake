# The capture pipeline's tests. CaptureListTest.cpp and PacketReaderTest.cpp
# beside this file run in vistrel_unit_tests (app/tests/CMakeLists.txt).

# The real program while other processes misuse its packet road.
suite_gtest(NAME road_run_tests
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/RoadRunTest.cpp ${vistrel_test_helpers}/RemoteMessageView.cpp
                    ${vistrel_test_helpers}/VistrelProcess.cpp
            LIBS vistrel_core psapi comctl32 PER_CASE TIMEOUT 240)
add_dependencies(road_run_tests Vistrel CaptureTarget)
