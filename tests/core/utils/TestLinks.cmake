# The not-allowed-symbols message is checked against the real compiled English translation.
bramo_deploy_translations(${_target})
