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
# test by test. Test data sits beside the tests; testsupport::Fixture() and
# testsupport::BuildDir() give its folder and the build's. The absolute
# paths are compiled into the support library alone, so that the tests'
# objects are the same in every checkout and a compiler cache shares them.
set(QUELVOR_OWN_WARNINGS -Wall -Wextra)
if(QUELVOR_WERROR)
    list(APPEND QUELVOR_OWN_WARNINGS -Werror)
    # GCC 12's optimiser reports overlapping copies inside std::string's own
    # concatenation and assignment that cannot happen (a known false alarm of
    # -Wrestrict at -O2 and above); it stays a warning, not an error.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        list(APPEND QUELVOR_OWN_WARNINGS -Wno-error=restrict)
    endif()
endif()

set(QUELVOR_SUBSYSTEM_TARGETS "" CACHE INTERNAL "")
set_property(GLOBAL PROPERTY QUELVOR_PLAIN_TARGETS "")
set_property(GLOBAL PROPERTY QUELVOR_QT_TARGETS "")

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
    if(ARG_QT)
        set_property(GLOBAL APPEND PROPERTY QUELVOR_QT_TARGETS ${target})
    else()
        set_property(GLOBAL APPEND PROPERTY QUELVOR_PLAIN_TARGETS ${target})
    endif()

    if(QUELVOR_TESTS AND test_sources)
        add_executable(${target}_tests ${test_sources})
        target_compile_options(${target}_tests PRIVATE ${QUELVOR_OWN_WARNINGS})
        if(ARG_QT)
            # Qt test programs get their main from tests/support: offscreen
            # platform, a QApplication, the fixed font and decimal separator.
            find_package(Qt6 REQUIRED COMPONENTS Test)
            target_link_libraries(${target}_tests PRIVATE ${target} quelvor_qt_test_main quelvor_test_support
                                                          Qt6::Test GTest::gmock)
            set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
        else()
            target_link_libraries(${target}_tests PRIVATE ${target} quelvor_test_support GTest::gtest_main GTest::gmock)
        endif()
        gtest_discover_tests(${target}_tests
            DISCOVERY_MODE PRE_TEST
            TEST_PREFIX "${target}."
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# Subsystems 1 to 9 (and the plain targets registered with them) never link
# Qt, neither directly nor through another target: the configure fails when
# one does. The check runs once everything is declared, at the end of the top
# folder, so a link added after quelvor_subsystem is seen too.
function(quelvor_find_qt_link target out)
    set(${out} "" PARENT_SCOPE)
    if(TARGET ${target})
        get_target_property(aliased ${target} ALIASED_TARGET)
        if(aliased)
            set(target ${aliased})
        endif()
    endif()
    get_property(visited GLOBAL PROPERTY QUELVOR_QT_CHECK_VISITED)
    if("${target}" IN_LIST visited)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY QUELVOR_QT_CHECK_VISITED "${target}")
    get_property(qt_targets GLOBAL PROPERTY QUELVOR_QT_TARGETS)
    set(libs "")
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            list(APPEND libs ${direct})
        endif()
    endif()
    get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
    if(iface)
        list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
        # $<LINK_ONLY:x> and similar wrappers: look at what they name.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" lib "${lib}")
        if(lib MATCHES "(^|[^A-Za-z0-9_])Qt[0-9]*::" OR lib MATCHES "(^|[/ -])(lib)?Qt[56][A-Z]" OR lib MATCHES "^-lQt"
           OR "${lib}" IN_LIST qt_targets)
            set(${out} "${lib}" PARENT_SCOPE)
            return()
        endif()
        if(TARGET "${lib}")
            quelvor_find_qt_link("${lib}" found)
            if(found)
                set(${out} "${found}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
endfunction()

function(quelvor_check_plain_targets)
    get_property(plain GLOBAL PROPERTY QUELVOR_PLAIN_TARGETS)
    foreach(target IN LISTS plain)
        set_property(GLOBAL PROPERTY QUELVOR_QT_CHECK_VISITED "")
        quelvor_find_qt_link(${target} found)
        if(found)
            message(FATAL_ERROR "Target ${target} links Qt (through ${found}): subsystems 1 to 9 are plain C++ "
                                "and link neither Qt nor a Qt subsystem.")
        endif()
    endforeach()
endfunction()

cmake_language(DEFER CALL quelvor_check_plain_targets)
