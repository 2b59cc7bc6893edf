# Precompiled headers for the Debug build with tests. Most of a source's compile time there is spent
# parsing Qt's and the standard library's headers again; one precompiled image of the headers nearly every
# source includes is parsed once and loaded by each library and test source instead. One image for all,
# not one per target: it is over a hundred megabytes. Release builds compile without it, so a source that
# leans on a header it does not include still fails there.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND BRAMO_SHARED_TEST_LIBS)
    option(BRAMO_PRECOMPILED_HEADERS "Compile the Debug build with one shared precompiled header" ON)
else()
    set(BRAMO_PRECOMPILED_HEADERS OFF)
endif()
if(BRAMO_PRECOMPILED_HEADERS)
    # The core's sources take -pthread from glib's flags, and the macro it defines must match the image's:
    # every source compiles with it.
    add_compile_options(-pthread)
endif()

# The Qt and standard headers that most of the project's sources include.
set(BRAMO_PRECOMPILED_HEADER_FILES
    <QtCore/QByteArray> <QtCore/QDir> <QtCore/QException> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash>
    <QtCore/QList> <QtCore/QLocale> <QtCore/QMap> <QtCore/QMetaType> <QtCore/QObject> <QtCore/QSet>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QUrl> <QtCore/QVariant>
    <functional> <memory> <string> <vector>)

# The object library whose one empty source makes the image. The compiler loads an image only into a
# source that defines every macro the image was made with, so it takes only what every user has too: Qt
# Core's include folders and definitions and position-independent code.
if(BRAMO_PRECOMPILED_HEADERS)
    set(_source "${PROJECT_BINARY_DIR}/bramo_precompiled_headers.cpp")
    file(CONFIGURE OUTPUT "${_source}" CONTENT "// Compiled only to make the precompiled headers.\n")
    add_library(bramo_precompiled_headers OBJECT "${_source}")
    set_target_properties(bramo_precompiled_headers PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(bramo_precompiled_headers PRIVATE Qt6::Core)
    # The test sources' printers for GoogleTest go into the image too: the compiler takes an image only as
    # the first thing a source includes, and CMake puts a target's forced includes before it. Library
    # sources see them as unused inline functions.
    target_precompile_headers(bramo_precompiled_headers PRIVATE ${BRAMO_PRECOMPILED_HEADER_FILES}
        "${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h")
endif()

# bramo_use_precompiled_headers(TARGET): TARGET's sources load the image.
function(bramo_use_precompiled_headers target)
    if(BRAMO_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM bramo_precompiled_headers)
    endif()
endfunction()
