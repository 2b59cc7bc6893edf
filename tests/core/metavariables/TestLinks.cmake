# A real shared library with exported search functions for the custom searcher's library route.
add_library(custom_searcher_probe SHARED "${CMAKE_CURRENT_LIST_DIR}/probe/CustomSearcherProbe.cpp")
add_dependencies(${_target} custom_searcher_probe)
target_compile_definitions(${_target} PRIVATE CUSTOM_SEARCHER_PROBE="$<TARGET_FILE:custom_searcher_probe>")
