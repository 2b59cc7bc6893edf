add_dependencies(${_target} bootstrapper Bodrik)
target_link_libraries(${_target} PRIVATE bootstrapper_engine)
