find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${_target} PRIVATE installer_engine Qt6::Test)
bramo_deploy_translations(${_target})
# The main job's test runs the built installer and Mervik.
add_dependencies(${_target} Mervik installer Tavrin)
