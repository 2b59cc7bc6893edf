find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${_target} PRIVATE installer_engine core_packagemanager Qt6::Test)
