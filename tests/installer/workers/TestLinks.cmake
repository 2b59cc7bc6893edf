target_link_libraries(${_target} PRIVATE installer_engine core_packagemanager)
