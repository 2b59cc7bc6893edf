# Translation files: every translations/*.ts is compiled by lrelease into a .qm of the same name, which
# the programs load from their own folder.
function(bramo_add_translations ts_dir)
    file(GLOB _ts_files CONFIGURE_DEPENDS "${ts_dir}/*.ts")
    set(_qm_dir "${PROJECT_BINARY_DIR}/translations")
    set(_qm_files "")
    foreach(_ts IN LISTS _ts_files)
        get_filename_component(_name "${_ts}" NAME)
        string(REGEX REPLACE "\\.ts$" ".qm" _qm_name "${_name}")
        set(_qm "${_qm_dir}/${_qm_name}")
        add_custom_command(OUTPUT "${_qm}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${_qm_dir}"
            COMMAND Qt6::lrelease -silent "${_ts}" -qm "${_qm}"
            DEPENDS "${_ts}" Qt6::lrelease
            COMMENT "Compiling translation ${_name}"
            VERBATIM)
        list(APPEND _qm_files "${_qm}")
    endforeach()
    add_custom_target(translations ALL DEPENDS ${_qm_files})
    set_property(GLOBAL PROPERTY BRAMO_QM_FILES "${_qm_files}")
endfunction()

# Puts every compiled translation file beside the program TARGET, where TranslationFile looks for it.
function(bramo_deploy_translations target)
    get_property(_qm_files GLOBAL PROPERTY BRAMO_QM_FILES)
    add_dependencies(${target} translations)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_qm_files} "$<TARGET_FILE_DIR:${target}>"
        VERBATIM)
endfunction()
