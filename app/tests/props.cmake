# Window descriptions and the properties view.
suite_gtest(NAME props_template_tests PER_CASE
            SOURCES PropsTemplateTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/../res/Templates.rc LIBS vistrel_core)
target_include_directories(props_template_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../res)
add_dependencies(props_template_tests WindowHelper)

suite_gtest(NAME props_view_tests PER_CASE
            SOURCES PropsViewTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/../res/Templates.rc LIBS vistrel_core)
target_include_directories(props_view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../res)
add_dependencies(props_view_tests MarkletU)
