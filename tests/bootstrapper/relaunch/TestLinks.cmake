target_link_libraries(${_target} PRIVATE bootstrapper_engine)
