# Warnings and sanitizers for the project's own targets.
add_compile_options(-Wall -Wextra)

if(BRAMO_BUILD_FUZZ)
    # Coverage feedback and sanitizers everywhere; only the fuzz targets link libFuzzer's main.
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "BRAMO_BUILD_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    set(_bramo_fuzz -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(-fsanitize=fuzzer-no-link ${_bramo_fuzz}
        "-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/sanitizer-ignorelist.txt")
    add_link_options(${_bramo_fuzz})
elseif(BRAMO_SANITIZE)
    set(_bramo_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options("$<$<CONFIG:Debug>:${_bramo_san}>")
    add_link_options("$<$<CONFIG:Debug>:${_bramo_san}>")
endif()

# Debug objects, programs and libraries carry full debug information: compressed debug sections keep a
# build folder a third of the size, and debuggers and the sanitizers' symbolizer read them.
add_compile_options("$<$<CONFIG:Debug>:-gz=zlib>")
add_link_options("$<$<CONFIG:Debug>:LINKER:--compress-debug-sections=zlib>")

# Relative relocations packed into a bitmap (DT_RELR, glibc 2.36 and binutils 2.38 on): a sanitizer build's
# metadata holds millions of them, 24 bytes each unpacked, and every program and library loads the fewer.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" BRAMO_LINKER_PACKS_RELATIVE_RELOCS)
if(BRAMO_LINKER_PACKS_RELATIVE_RELOCS)
    add_link_options("LINKER:-z,pack-relative-relocs")
endif()

# Collects every source below DIR (recursively) into VAR, in a stable order.
function(bramo_collect_sources var dir)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h")
    list(SORT _found)
    set(${var} ${_found} PARENT_SCOPE)
endfunction()

# An engine library (loaded by its launcher with dlopen) exports its entry point `main` and nothing else:
# the code it takes from the project's static libraries stays internal to it, so the dynamic loader binds
# and relocates only what the library itself needs at start-up.
function(bramo_engine_library target)
    set_target_properties(${target} PROPERTIES
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:-O1" "LINKER:--as-needed")
endfunction()
