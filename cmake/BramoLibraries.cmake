# The project's libraries are compiled once, into position-independent objects, from which two forms are
# linked: a static archive, which the shipped engine libraries carry and hide (bramo_engine_library), and,
# in a build with tests, a shared library of the same objects, which every test program links. A build
# folder then holds each library's code once, and a change in a library relinks that library alone instead
# of every test program.
if(BRAMO_BUILD_TESTS AND NOT BRAMO_BUILD_FUZZ)
    option(BRAMO_SHARED_TEST_LIBS "Link the test programs against shared forms of the project's libraries" ON)
else()
    set(BRAMO_SHARED_TEST_LIBS OFF)
endif()
if(BRAMO_SHARED_TEST_LIBS)
    # A program is linked again when its own objects change, not when a shared library it links does.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# The archives name their objects instead of holding a second copy of them.
foreach(_lang IN ITEMS C CXX)
    set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# bramo_add_library(NAME SOURCES <file>... [LIBRARIES <project library>...])
# Makes NAME_objects (the compiled sources: give it its outside dependencies with target_link_libraries),
# NAME (the static archive) and, with BRAMO_SHARED_TEST_LIBS, NAME_shared. LIBRARIES names the project's
# own libraries that NAME builds on; each form links the same form of them.
function(bramo_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_library(${name}_objects OBJECT ${arg_SOURCES})
    set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
    bramo_use_precompiled_headers(${name}_objects)
    add_library(${name} STATIC)
    target_link_libraries(${name} PUBLIC ${name}_objects)
    set(_forms ${name})
    if(BRAMO_SHARED_TEST_LIBS)
        add_library(${name}_shared SHARED)
        target_link_libraries(${name}_shared PUBLIC ${name}_objects)
        list(APPEND _forms ${name}_shared)
    endif()
    # The objects have their generated code already.
    set_target_properties(${_forms} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    foreach(_library IN LISTS arg_LIBRARIES)
        target_link_libraries(${name}_objects PUBLIC ${_library}_objects)
        target_link_libraries(${name} PUBLIC ${_library})
        if(BRAMO_SHARED_TEST_LIBS)
            target_link_libraries(${name}_shared PUBLIC ${_library}_shared)
        endif()
    endforeach()
endfunction()

# Sets VAR to the given link items with each project library replaced by the form the tests link.
function(bramo_test_link_items var)
    set(_items "")
    foreach(_item IN LISTS ARGN)
        if(BRAMO_SHARED_TEST_LIBS AND TARGET ${_item}_shared)
            list(APPEND _items ${_item}_shared)
        else()
            list(APPEND _items ${_item})
        endif()
    endforeach()
    set(${var} ${_items} PARENT_SCOPE)
endfunction()
