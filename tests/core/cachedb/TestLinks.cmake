# The writer process of the concurrency tests.
add_executable(cachedb_test_writer "${CMAKE_CURRENT_LIST_DIR}/writer/CacheWriterMain.cpp")
target_link_libraries(cachedb_test_writer PRIVATE core)
add_dependencies(${_target} cachedb_test_writer)
target_compile_definitions(${_target} PRIVATE CACHEDB_TEST_WRITER="$<TARGET_FILE:cachedb_test_writer>")
