target_link_libraries(${_target} PRIVATE installer_engine core_packagemanager)
# The coexistence tests let Mervik install a Windows Installer package first.
add_dependencies(${_target} Mervik)
