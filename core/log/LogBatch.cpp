#include "core/log/SpdlogConfig.h"

#include "core/log/LogBatch.h"

#include <mutex>

namespace BramoInstaller::Core {

namespace {

std::mutex batchMutex;
int openBatches = 0;

} // namespace

LogBatch::LogBatch()
{
    const std::lock_guard<std::mutex> lock(batchMutex);
    if (openBatches++ == 0) {
        try {
            spdlog::flush_on(spdlog::level::warn);
        } catch (...) {
        }
    }
}

LogBatch::~LogBatch()
{
    const std::lock_guard<std::mutex> lock(batchMutex);
    if (--openBatches == 0) {
        try {
            spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
            // Lines are written through again from the level the log writes at.
            spdlog::flush_on(spdlog::get_level());
        } catch (...) {
        }
    }
}

} // namespace BramoInstaller::Core
