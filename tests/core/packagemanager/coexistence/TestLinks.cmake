target_link_libraries(${_target} PRIVATE core_packagemanager)
