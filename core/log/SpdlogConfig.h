#pragma once

// Level names as they appear in the log files; included before any spdlog header of the core.
#define SPDLOG_LEVEL_NAMES                                                                                   \
    {                                                                                                        \
        "TRACE", "DEBUG", "MESSAGE", "WARNING", "ERROR", "CRITICAL", "OFF"                                   \
    }

// spdlog's implementation is compiled once, in SpdlogImplementation.cpp, instead of in every source that
// includes its headers.
#ifndef SPDLOG_COMPILED_LIB
#define SPDLOG_COMPILED_LIB
#endif

#include <spdlog/spdlog.h>
