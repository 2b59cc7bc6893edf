find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${_target} PRIVATE installer_engine Qt6::Test)
bramo_deploy_translations(${_target})
# The wizard's screenshots land beside the test program.
target_compile_definitions(${_target} PRIVATE BRAMO_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
