# bramo_add_test_program(NAME SOURCES <file>... [LINKS <library>...] [PROGRAMS <target>...] [NO_QT])
# One GoogleTest program of a test folder, whose tests CTest runs one by one: its sources, the libraries it
# needs besides the test support (the project's own libraries by their names, which resolve to the form the
# tests link) and the built programs or libraries that its tests run or load. A program without a main of
# its own gets the common one, which runs the tests under a Qt application object. NO_QT makes a program
# that links no Qt at all, for code that carries none: it gets only the Qt-free test support and main.
function(bramo_add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_QT" "" "SOURCES;LINKS;PROGRAMS")
    add_executable(${name} ${arg_SOURCES})
    bramo_test_link_items(_links ${arg_LINKS})
    if(arg_NO_QT)
        target_link_libraries(${name} PRIVATE ${_links} test_support_noqt test_main_noqt)
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:${name}> -P
                    "${PROJECT_SOURCE_DIR}/cmake/BramoCheckNoQt.cmake"
            VERBATIM)
    else()
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PRIVATE ${_links} test_support test_main)
        bramo_use_precompiled_headers(${name})
    endif()
    if(arg_PROGRAMS)
        add_dependencies(${name} ${arg_PROGRAMS})
    endif()
    # The tests are listed by running the program once after it is linked; a sanitizer build on a busy
    # machine can take a while to start.
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 600
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
