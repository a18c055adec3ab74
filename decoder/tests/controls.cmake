# The control decoders, on real controls of the test process.
suite_gtest(NAME decoder_controls_tests PER_CASE
    SOURCES ControlCases.cpp MessageRecorder.cpp StandardControlsTest.cpp CommonControlsTest.cpp ControlStructuresTest.cpp
    LIBS decoder comctl32)
add_dependencies(decoder_controls_tests log VistrelHookU)
target_include_directories(decoder_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/outside/log ${CMAKE_SOURCE_DIR}/hooklib)

# Control messages decoded inside a hooked process of their own.
add_executable(ControlTarget ControlTarget.cpp)
target_link_libraries(ControlTarget PRIVATE testsupport)
suite_unicode(ControlTarget)

suite_gtest(NAME decoder_controls_hooked_tests PER_CASE TIMEOUT 120
    SOURCES ControlCaptureTest.cpp
    LIBS capture_testkit decoder)
target_include_directories(decoder_controls_hooked_tests PRIVATE
    ${CMAKE_SOURCE_DIR}/outside/log ${CMAKE_SOURCE_DIR}/hooklib/tests)
add_dependencies(decoder_controls_hooked_tests VistrelHookU ControlTarget log)
