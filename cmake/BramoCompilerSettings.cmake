# Warnings and sanitizers for the project's own targets.
add_compile_options(-Wall -Wextra)

if(BRAMO_SANITIZE)
    set(_bramo_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options("$<$<CONFIG:Debug>:${_bramo_san}>")
    add_link_options("$<$<CONFIG:Debug>:${_bramo_san}>")
endif()

# Collects every source below DIR (recursively) into VAR, in a stable order.
function(bramo_collect_sources var dir)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h")
    list(SORT _found)
    set(${var} ${_found} PARENT_SCOPE)
endfunction()
