target_link_libraries(${_target} PRIVATE installer_engine)
# The recording stand-in for the usage-data library (made by the statistics tests), for the statistics a
# run sends at its end.
add_dependencies(${_target} recording_qarv)
target_compile_definitions(${_target} PRIVATE RECORDING_QARV="$<TARGET_FILE:recording_qarv>")
# The engine is initialised over a machine with the built Mervik installed.
add_dependencies(${_target} Mervik)
