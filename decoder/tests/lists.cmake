# The list view, tree view and header decoders, the notification decoders and
# the custom message files, on real controls of this process.
suite_gtest(NAME decoder_lists_tests
    SOURCES ListViewLinesTest.cpp TreeViewLinesTest.cpp HeaderLinesTest.cpp CommandNotifyTest.cpp
            CustomMessagesTest.cpp MessageRecorder.cpp
    LIBS decoder comctl32)
add_dependencies(decoder_lists_tests log VistrelHookU)
target_include_directories(decoder_lists_tests PRIVATE ${CMAKE_SOURCE_DIR}/outside/log ${CMAKE_SOURCE_DIR}/hooklib)

# Notifications of controls in a watched window of another process.
add_executable(ListsTarget ListsTarget.cpp)
target_link_libraries(ListsTarget PRIVATE testsupport comctl32)
suite_unicode(ListsTarget)

suite_gtest(NAME decoder_lists_capture_tests TIMEOUT 120
    SOURCES ListNotifyCaptureTest.cpp
    LIBS capture_testkit)
add_dependencies(decoder_lists_capture_tests VistrelHookU ListsTarget log)
