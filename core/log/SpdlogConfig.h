#pragma once

// Level names as they appear in the log files; included before any spdlog header of the core.
#define SPDLOG_LEVEL_NAMES                                                                                   \
    {                                                                                                        \
        "TRACE", "DEBUG", "MESSAGE", "WARNING", "ERROR", "CRITICAL", "OFF"                                   \
    }

#include <spdlog/spdlog.h>
