# The reduced unit system that the database editor links: the unit registry,
# the standard units and the unit system with the European preset only, which
# neither reads nor writes the "UnitSystem" section. It is built from the same
# sources as core with ZAV_UNITS_EUROPEAN_ONLY; link it before core so that
# its objects take the place of core's unit-system objects.
set(QUELVOR_REDUCED_UNIT_SOURCES
    ${PROJECT_SOURCE_DIR}/core/Zav.Units.ConvUtils.cpp
    ${PROJECT_SOURCE_DIR}/core/Zav.Units.StdConvs.cpp
    ${PROJECT_SOURCE_DIR}/core/Zav.Units.StdConvsConsts.cpp
    ${PROJECT_SOURCE_DIR}/core/Zav.Units.BasicUnits.cpp)

add_library(core_units_european STATIC ${QUELVOR_REDUCED_UNIT_SOURCES})
target_compile_definitions(core_units_european PUBLIC ZAV_UNITS_EUROPEAN_ONLY)
target_compile_options(core_units_european PRIVATE ${QUELVOR_OWN_WARNINGS})
target_link_libraries(core_units_european PUBLIC core)
set_property(GLOBAL APPEND PROPERTY QUELVOR_PLAIN_TARGETS core_units_european)

if(QUELVOR_TESTS)
    file(GLOB reduced_unit_tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/core_units_european/*.cpp")
    if(reduced_unit_tests)
        add_executable(core_units_european_tests ${reduced_unit_tests})
        target_compile_options(core_units_european_tests PRIVATE ${QUELVOR_OWN_WARNINGS})
        target_link_libraries(core_units_european_tests PRIVATE core_units_european quelvor_test_support
                                                                GTest::gtest_main)
        gtest_discover_tests(core_units_european_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "core_units_european.")
    endif()
endif()
