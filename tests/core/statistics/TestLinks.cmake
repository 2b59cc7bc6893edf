# A recording stand-in for the usage-data library, named as the real one in a folder of its own, and the
# same library without its one export.
foreach(_variant IN ITEMS recording_qarv recording_qarv_without_export)
    add_library(${_variant} SHARED "${CMAKE_CURRENT_LIST_DIR}/qarv/RecordingQarv.cpp")
    target_include_directories(${_variant} PRIVATE "${PROJECT_SOURCE_DIR}")
    # Without unique symbols the loader really unloads it, so a test sees the unload.
    target_compile_options(${_variant} PRIVATE -fno-gnu-unique)
    set_target_properties(${_variant} PROPERTIES OUTPUT_NAME qarv
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${_variant}")
    add_dependencies(${_target} ${_variant})
endforeach()
target_compile_definitions(recording_qarv_without_export PRIVATE RECORDING_QARV_WITHOUT_EXPORT)
target_compile_definitions(${_target} PRIVATE RECORDING_QARV="$<TARGET_FILE:recording_qarv>"
    RECORDING_QARV_WITHOUT_EXPORT="$<TARGET_FILE:recording_qarv_without_export>")
# The real library too, for one run through its own table.
add_dependencies(${_target} qarv)
target_compile_definitions(${_target} PRIVATE REAL_QARV="$<TARGET_FILE:qarv>")
