# The translation tests load the real compiled translation files from beside the test program.
bramo_deploy_translations(${_target})
