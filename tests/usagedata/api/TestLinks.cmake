target_link_libraries(${_target} PRIVATE qarv_static ${CMAKE_DL_LIBS})
add_dependencies(${_target} qarv)
target_sources(${_target} PRIVATE "${_dir}/CCaller.c")
