add_dependencies(${_target} Mervik)
target_compile_definitions(${_target} PRIVATE BRAMO_PROGRAM_DIR="${BRAMO_PROGRAM_DIR}")
