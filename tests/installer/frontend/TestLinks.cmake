target_link_libraries(${_target} PRIVATE installer_engine)
bramo_deploy_translations(${_target})
