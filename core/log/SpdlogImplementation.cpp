// spdlog's implementation, compiled once for the whole core: every other source sees only its declarations
// (SPDLOG_COMPILED_LIB in SpdlogConfig.h). The system's compiled spdlog library is not linked, since the
// core's level names must be in effect in the implementation and the engines carry no extra library.
#include "core/log/SpdlogConfig.h"

#include <spdlog/common-inl.h>
#include <spdlog/details/backtracer-inl.h>
#include <spdlog/details/log_msg-inl.h>
#include <spdlog/details/log_msg_buffer-inl.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/details/os-inl.h>
#include <spdlog/details/periodic_worker-inl.h>
#include <spdlog/details/registry-inl.h>
#include <spdlog/logger-inl.h>
#include <spdlog/pattern_formatter-inl.h>
#include <spdlog/sinks/ansicolor_sink-inl.h>
#include <spdlog/sinks/base_sink-inl.h>
#include <spdlog/sinks/sink-inl.h>
#include <spdlog/spdlog-inl.h>

#include <mutex>

// The core's own sinks derive from the locking base sink.
template class spdlog::sinks::base_sink<std::mutex>;
// The registry's default logger writes to a coloured standard output sink.
template class spdlog::sinks::ansicolor_sink<spdlog::details::console_mutex>;
template class spdlog::sinks::ansicolor_stdout_sink<spdlog::details::console_mutex>;
