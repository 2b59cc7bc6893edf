target_link_libraries(${_target} PRIVATE installer_engine)
#The strategies run the built Mervik for each package.
    add_dependencies(${_target} Mervik)
