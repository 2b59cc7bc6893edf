target_link_libraries(${_target} PRIVATE packagemanager_engine)
add_dependencies(${_target} Mervik)
