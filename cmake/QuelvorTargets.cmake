# quelvor_subsystem(<target> FOLDERS <folder>... [DEPS <target>...] [QT])
#
# Makes the library target of one subsystem from every .cpp file in its
# folders (a folder that does not exist yet is skipped; a subsystem without
# sources is an interface target that passes its dependencies on). Each
# folder is a public include directory, so units are included by file name.
# Folders are globbed without their subfolders: a subfolder is a target of
# its own, a part of a subsystem that lower subsystems link
# (cycles/vocabulary is pack_vocabulary, apart from cycles).
#
# Tests of a folder live in tests/<folder>/ (every *.cpp there, again
# without subfolders: tests/cycles/vocabulary/ belongs to pack_vocabulary)
# and are built into one executable <target>_tests, registered with CTest
# test by test. Test data sits beside the tests; QUELVOR_SOURCE_DIR and
# QUELVOR_TEST_DATA_DIR point at it.
set(QUELVOR_OWN_WARNINGS -Wall -Wextra)
if(QUELVOR_WERROR)
    list(APPEND QUELVOR_OWN_WARNINGS -Werror)
endif()

set(QUELVOR_SUBSYSTEM_TARGETS "" CACHE INTERNAL "")

function(quelvor_subsystem target)
    cmake_parse_arguments(ARG "QT" "" "FOLDERS;DEPS" ${ARGN})
    set(sources "")
    set(includes "")
    set(test_sources "")
    foreach(folder IN LISTS ARG_FOLDERS)
        set(dir "${PROJECT_SOURCE_DIR}/${folder}")
        if(EXISTS "${dir}")
            file(GLOB folder_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
            list(APPEND sources ${folder_sources})
            list(APPEND includes "${dir}")
        endif()
        set(tdir "${PROJECT_SOURCE_DIR}/tests/${folder}")
        if(EXISTS "${tdir}")
            file(GLOB folder_tests CONFIGURE_DEPENDS "${tdir}/*.cpp")
            list(APPEND test_sources ${folder_tests})
        endif()
    endforeach()

    if(ARG_QT)
        find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
    endif()

    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${includes})
        target_compile_options(${target} PRIVATE ${QUELVOR_OWN_WARNINGS})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        if(ARG_QT)
            set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
            target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
        endif()
    else()
        add_library(${target} INTERFACE)
        if(includes)
            target_include_directories(${target} INTERFACE ${includes})
        endif()
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
    set(QUELVOR_SUBSYSTEM_TARGETS "${QUELVOR_SUBSYSTEM_TARGETS};${target}" CACHE INTERNAL "")

    if(QUELVOR_TESTS AND test_sources)
        add_executable(${target}_tests ${test_sources})
        target_compile_options(${target}_tests PRIVATE ${QUELVOR_OWN_WARNINGS})
        target_link_libraries(${target}_tests PRIVATE ${target} quelvor_test_support GTest::gtest_main GTest::gmock)
        if(ARG_QT)
            set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
        endif()
        gtest_discover_tests(${target}_tests
            DISCOVERY_MODE PRE_TEST
            TEST_PREFIX "${target}."
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()
