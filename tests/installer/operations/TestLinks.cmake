target_link_libraries(${_target} PRIVATE installer_engine)
add_dependencies(${_target} Mervik)
