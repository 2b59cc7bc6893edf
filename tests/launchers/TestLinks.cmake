add_dependencies(${_target} Mervik installer Tavrin)
