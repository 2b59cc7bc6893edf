# A child program that echoes its argument vector, for the argument-list tests.
add_executable(print_arguments "${CMAKE_CURRENT_LIST_DIR}/programs/PrintArguments.cpp")
add_dependencies(${_target} print_arguments)
target_compile_definitions(${_target} PRIVATE BRAMO_PRINT_ARGUMENTS="$<TARGET_FILE:print_arguments>")

# The help and error texts are checked once against the real compiled translation files.
bramo_deploy_translations(${_target})
