target_link_libraries(${_target} PRIVATE installer_engine core_packagemanager)
# The recording stand-in for the usage-data library (made by the statistics tests), for the statistics a
# run sends at its end.
add_dependencies(${_target} recording_qarv)
target_compile_definitions(${_target} PRIVATE RECORDING_QARV="$<TARGET_FILE:recording_qarv>")
# The real library too, for a run whose metric reaches a local endpoint.
add_dependencies(${_target} qarv)
target_compile_definitions(${_target} PRIVATE REAL_QARV="$<TARGET_FILE:qarv>")
# The engine tests initialise over the built Mervik and record installed products with its database writer.
add_dependencies(${_target} Mervik)
