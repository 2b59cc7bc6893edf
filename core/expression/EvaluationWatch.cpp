#include "core/expression/EvaluationWatch.h"

#include <QJSEngine>

#include <algorithm>

namespace BramoInstaller::Expression {

EvaluationWatch& EvaluationWatch::Instance()
{
    static EvaluationWatch watch;
    return watch;
}

EvaluationWatch::EvaluationWatch() : watcher([this] { Watch(); }) {}

EvaluationWatch::~EvaluationWatch()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    watcher.join();
}

EvaluationWatch::Stop EvaluationWatch::Begin(QJSEngine& engine, const QString& text,
                                             std::chrono::milliseconds limit)
{
    {
        // Under the lock that InterruptAll takes: an evaluation either sees the interrupt here or is seen
        // running by it.
        std::lock_guard<std::mutex> lock(mutex);
        if (interrupted) {
            return Stop::Interrupted;
        }
        if (outOfTime.contains(text)) {
            return Stop::OutOfTime;
        }
        running[&engine] = Watched{text, std::chrono::steady_clock::now() + limit, Stop::None};
        engine.setInterrupted(false);
    }
    changed.notify_all();
    return Stop::None;
}

EvaluationWatch::Stop EvaluationWatch::End(QJSEngine& engine)
{
    std::lock_guard<std::mutex> lock(mutex);
    engine.setInterrupted(true);
    const auto found = running.find(&engine);
    if (found == running.end()) {
        return Stop::None;
    }
    const Watched watched = found->second;
    running.erase(found);
    if (watched.stop == Stop::OutOfTime) {
        outOfTime.insert(watched.text);
    }
    return watched.stop;
}

void EvaluationWatch::InterruptAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    interrupted = true;
    for (auto& [engine, watched] : running) {
        if (watched.stop == Stop::None) {
            watched.stop = Stop::Interrupted;
            engine->setInterrupted(true);
        }
    }
}

void EvaluationWatch::Watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        auto next = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (auto& [engine, watched] : running) {
            if (watched.stop != Stop::None) {
                continue;
            }
            if (watched.deadline <= now) {
                watched.stop = Stop::OutOfTime;
                engine->setInterrupted(true);
            } else {
                next = std::min(next, watched.deadline);
            }
        }
        if (next == std::chrono::steady_clock::time_point::max()) {
            changed.wait(lock);
        } else {
            changed.wait_until(lock, next);
        }
    }
}

} // namespace BramoInstaller::Expression
