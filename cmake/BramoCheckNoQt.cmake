# cmake -DPROGRAM=<file> -P BramoCheckNoQt.cmake
# Fails when the program, or any library it loads, needs a Qt library: a test program made with NO_QT
# tests code that carries no Qt, and a helper that brings Qt back in would hide it.
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE _libraries RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "ldd cannot list the libraries of ${PROGRAM}")
endif()
string(REGEX MATCHALL "libQt[0-9][A-Za-z0-9_]*\\.so[.0-9]*" _qt "${_libraries}")
if(_qt)
    list(REMOVE_DUPLICATES _qt)
    message(FATAL_ERROR "${PROGRAM} is meant to link no Qt, but needs: ${_qt}")
endif()
