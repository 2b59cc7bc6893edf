add_dependencies(${_target} Mervik)
