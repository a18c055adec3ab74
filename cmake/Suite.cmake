# Build conventions shared by every program, library and test of the suite.

# Programs, DLLs and data folders lie side by side, as shipped.
set(SUITE_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${SUITE_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${SUITE_BIN_DIR}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

# A static runtime: every binary runs on a plain Windows with no extra DLLs.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-cast-function-type
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(SUITE_ARCH x64)
else()
    set(SUITE_ARCH x86)
endif()

# Vistrel, VistrelHookU, Cursola and the outside components keep text in UTF-16.
function(suite_unicode target)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -municode)
    endif()
endfunction()

# Serilo and Tessaly work in the system's ANSI code page.
function(suite_ansi target)
    target_compile_definitions(${target} PRIVATE _MBCS)
endfunction()

# suite_dpi_aware(target): the program declares per-monitor DPI awareness in
# its manifest and draws for the DPI of its windows with the dpi library.
function(suite_dpi_aware target)
    set(SUITE_DPI_MANIFEST "${CMAKE_SOURCE_DIR}/cmake/DpiAware.manifest")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc")
    configure_file("${CMAKE_SOURCE_DIR}/cmake/DpiAware.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${SUITE_DPI_MANIFEST}")
    target_link_libraries(${target} PRIVATE dpi)
endfunction()

# GoogleTest from Debian's source package, built with our own toolchain.
macro(suite_add_googletest)
    set(SUITE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    add_subdirectory(${SUITE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own sources are not ours to warn about.
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
endmacro()

# suite_gtest(NAME name SOURCES ... [LIBS ...] [TIMEOUT seconds] [PER_CASE])
# A GoogleTest program in bin/, run under Wine by ctest. PER_CASE makes one
# ctest entry (and one Wine process) per TEST so one crash cannot hide others.
function(suite_gtest)
    cmake_parse_arguments(T "PER_CASE" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    # Unicode like the code under test, but gtest_main's plain main() is the entry point.
    target_compile_definitions(${T_NAME} PRIVATE UNICODE _UNICODE)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport gtest_main gtest)
    add_dependencies(${T_NAME} suite_data)
    if(T_PER_CASE)
        include(GoogleTest)
        gtest_add_tests(TARGET ${T_NAME} SOURCES ${T_SOURCES} TEST_LIST cases
                        WORKING_DIRECTORY ${SUITE_BIN_DIR})
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${SUITE_BIN_DIR})
        set(cases ${T_NAME})
    endif()
    set_tests_properties(${cases} PROPERTIES TIMEOUT ${T_TIMEOUT})
    list(JOIN SUITE_TESTS_ALONE "|" alone)
    foreach(case IN LISTS cases)
        if(case MATCHES "${alone}")
            suite_test_alone(${case})
        endif()
    endforeach()
endfunction()

# Test programs run side by side on several test desktops: scripts/test gives
# each desktop its own display, Wine prefix and copy of bin/, and wine-run
# takes a free one for each test. These tests run alone, on the first
# desktop instead: those that time how fast something answers (a test beside
# them would measure the machine, not the program), and the test scripts,
# which name the build tree's own bin/ and prefix.
set(SUITE_TESTS_ALONE
    "^treeRunBusy\\."
    "^treeRun\\.ListIsRightTwoSeconds"
    "^RoadSession\\.WatcherKeepsAnswering"
    "^VistrelRun\\.ClosingWhileAWatchedTargetHangs"
    "^windowlogRun\\.BurstOfAThousandWindows"
    "^windowlogRun\\.AWatchAddedWhileRunning"
    "^windowlogCapture\\.AChangedWatchIsPublishedAtOnce"
    "^CaptureRoad\\.BurstsOfFourProcesses"
    "^CaptureReliability\\."
    "^SeriloPipeline\\."
    "^PumpUntil\\.")
function(suite_test_alone)
    set_tests_properties(${ARGN} PROPERTIES RUN_SERIAL TRUE)
endfunction()

# Data folders (xml-files, class-icons, templates) are copied beside the programs.
function(suite_add_data_target)
    add_custom_target(suite_data_copy ALL
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${SUITE_BIN_DIR}
        COMMENT "Copying data files beside the programs")
    add_dependencies(suite_data suite_data_copy)
endfunction()
add_custom_target(suite_data)

# Every folder of the build, the top one first, then each one's subfolders.
function(suite_all_folders out)
    set(found "")
    set(folders "${CMAKE_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        list(APPEND found "${folder}")
        get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
    endwhile()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# windres writes no dependency file, so a change to a file that a resource
# script includes or embeds (a dialog in another .rc, a bitmap, a page) would
# leave the compiled resources as they were. Every resource script of every
# target depends on the files of its own folder instead. Call it once all
# folders are added.
function(suite_resource_dependencies)
    suite_all_folders(folders)
    foreach(folder IN LISTS folders)
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(sources ${target} SOURCES)
            if(NOT sources)
                continue()
            endif()
            foreach(source IN LISTS sources)
                if(NOT source MATCHES "\\.rc$")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" OUTPUT_VARIABLE script)
                cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${script}" inSources)
                if(NOT inSources)
                    continue()  # generated (version resources): nothing beside it to follow
                endif()
                cmake_path(GET script PARENT_PATH scriptFolder)
                file(GLOB parts LIST_DIRECTORIES false CONFIGURE_DEPENDS "${scriptFolder}/*")
                list(REMOVE_ITEM parts "${script}")
                set_property(SOURCE "${script}" DIRECTORY "${folder}" APPEND PROPERTY OBJECT_DEPENDS ${parts})
            endforeach()
        endforeach()
    endforeach()
endfunction()

option(SUITE_TEST_DEBUG_INFO "Build test and benchmark programs with debug information" OFF)

# Test and benchmark programs, their helpers and GoogleTest itself are built
# without debug information unless asked for: it made their objects ten times
# larger and took half of their compile time, which is most of a clean build.
# The programs and libraries that ship keep theirs. Call it once all folders
# are added.
function(suite_tests_without_debug_info)
    if(SUITE_TEST_DEBUG_INFO)
        return()
    endif()
    suite_all_folders(folders)
    foreach(folder IN LISTS folders)
        if(NOT folder MATCHES "/(tests|bench|testsupport|googletest)(/|$)")
            continue()
        endif()
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                target_compile_options(${target} PRIVATE -g0)
            endif()
        endforeach()
    endforeach()
endfunction()

