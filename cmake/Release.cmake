# What ships: the version every shipped binary carries, and the marks by which
# a target or a file joins the release zip (release/ packs what is marked).

set(SUITE_PRODUCT "Vistrel")
set(SUITE_COMPANY "Corvane")

# The file VERSION holds the one version of the suite.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/VERSION")
file(STRINGS "${CMAKE_SOURCE_DIR}/VERSION" suite_version_lines REGEX "^[a-z]+=")
foreach(line IN LISTS suite_version_lines)
    string(REGEX MATCH "^([a-z]+)=(.*)$" unused "${line}")
    set(suite_version_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
if(NOT suite_version_text MATCHES "^[0-9A-Za-z.]+$"
   OR NOT suite_version_numbers MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$"
   OR NOT suite_version_build MATCHES "^[0-9]+$")
    message(FATAL_ERROR "VERSION needs text=, numbers=A.B.C and build=N lines")
endif()
set(SUITE_VERSION_TEXT "${suite_version_text}")
set(SUITE_VERSION_BUILD "${suite_version_build}")
set(SUITE_VERSION_DOTTED "${suite_version_numbers}.${suite_version_build}")
string(REPLACE "." "," SUITE_VERSION_COMMAS "${SUITE_VERSION_DOTTED}")

# Programs may show the version too (about pages): one header, made from VERSION.
configure_file("${CMAKE_CURRENT_LIST_DIR}/SuiteVersion.h.in" "${CMAKE_BINARY_DIR}/generated/SuiteVersion.h" @ONLY)
include_directories("${CMAKE_BINARY_DIR}/generated")

# suite_ship(TARGET "file description"): the program or DLL goes into the
# release zip and carries the suite's version resource.
function(suite_ship target description)
    get_target_property(type ${target} TYPE)
    get_target_property(output_name ${target} OUTPUT_NAME)
    if(NOT output_name)
        set(output_name ${target})
    endif()
    if(type STREQUAL "EXECUTABLE")
        set(ship_file_type VFT_APP)
        set(ship_file_name "${output_name}.exe")
    elseif(type STREQUAL "SHARED_LIBRARY")
        set(ship_file_type VFT_DLL)
        set(ship_file_name "${output_name}.dll")
    else()
        message(FATAL_ERROR "suite_ship: ${target} is neither a program nor a DLL")
    endif()
    set(ship_name "${output_name}")
    set(ship_description "${description}")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
    configure_file("${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(GLOBAL APPEND PROPERTY SUITE_SHIPPED_TARGETS ${target})
endfunction()

# suite_ship_file(SOURCE NAME_IN_ZIP [MADE_BY target]): a file that is no
# binary (help file, template) goes into the release zip under this name.
function(suite_ship_file source name)
    cmake_parse_arguments(F "" "MADE_BY" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY SUITE_SHIPPED_FILES "${source}|${name}")
    if(F_MADE_BY)
        set_property(GLOBAL APPEND PROPERTY SUITE_SHIPPED_FILE_MAKERS ${F_MADE_BY})
    endif()
endfunction()
