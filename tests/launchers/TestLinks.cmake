add_dependencies(${_target} Mervik installer Tavrin)
# A stand-in engine that reports the name the launcher's process runs under.
add_library(launcher_comm_engine MODULE "${CMAKE_CURRENT_LIST_DIR}/engine/CommEngine.cpp")
set_target_properties(launcher_comm_engine PROPERTIES PREFIX "" OUTPUT_NAME "comm_engine"
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/launcher_engine")
add_dependencies(${_target} launcher_comm_engine)
target_compile_definitions(${_target} PRIVATE
    BRAMO_COMM_ENGINE="$<TARGET_FILE:launcher_comm_engine>")
