/*
 * Bounds script evaluations in time with one background thread. An evaluating thread registers its
 * engine through Begin and takes it out through End, while the watcher sleeps until the nearest
 * deadline and interrupts what is overdue. An interrupted evaluation that has not reached End when
 * its grace is over ends the process. One mutex guards the table of running engines, the flags and
 * the refused texts, so the threads agree on who stopped what.
 */
#include "core/expression/EvaluationWatch.h"

#include <QJSEngine>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace BramoInstaller::Expression {

// Begin runs while refused is initialised, and running is derived from refused, so the two must
// stay declared in this order. A refused evaluation was not registered, so running is false and
// End leaves the watch alone.
EvaluationWatch::Evaluation::Evaluation(EvaluationWatch& watch, QJSEngine& engine, const QString& text,
                                        std::chrono::milliseconds limit)
    : watch(watch), engine(engine), refused(watch.Begin(engine, text, limit)), running(refused == Stop::None)
{
}

EvaluationWatch::Evaluation::~Evaluation()
{
    End();
}

EvaluationWatch::Stop EvaluationWatch::Evaluation::End()
{
    if (!running) {
        return Stop::None;
    }
    // Cleared before the call, so the destructor does not end the evaluation again after an
    // explicit End.
    running = false;
    return watch.End(engine);
}

EvaluationWatch& EvaluationWatch::Instance()
{
    static EvaluationWatch watch;
    return watch;
}

// The thread starts here and uses the mutex, the table and the flags at once, so watcher must stay
// the last member declared.
EvaluationWatch::EvaluationWatch() : watcher([this] { Watch(); }) {}

EvaluationWatch::~EvaluationWatch()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, so the watcher cannot test the flag, miss the change and then sleep
        // through the notification.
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
        running[&engine] = Watched{text, limit, std::chrono::steady_clock::now() + limit, Stop::None, {}};
        engine.setInterrupted(false);
    }
    // The watcher may be asleep without a limit, or until a later deadline than the new one.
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
    // The watcher needs no notification: it wakes at the old deadline at the latest, finds no
    // entry and works out its next sleep.
    running.erase(found);
    if (watched.stop == Stop::OutOfTime) {
        outOfTime.insert(watched.text);
    }
    return watched.stop;
}

void EvaluationWatch::InterruptAll()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        interrupted = true;
        const auto abandonAt = std::chrono::steady_clock::now() + Grace;
        for (auto& [engine, watched] : running) {
            if (watched.stop == Stop::None) {
                watched.stop = Stop::Interrupted;
                watched.abandonAt = abandonAt;
                engine->setInterrupted(true);
            } else if (watched.stop == Stop::OutOfTime) {
                // The run was interrupted within the grace of its time limit: it ends as interrupted, when
                // that grace ends.
                watched.stop = Stop::Interrupted;
            }
        }
    }
    // The watcher learns when the grace of the evaluations stopped here ends.
    changed.notify_all();
}

void EvaluationWatch::SetRunEnd(RunEnd end)
{
    std::lock_guard<std::mutex> lock(mutex);
    runEnd = end;
}

// With a limit of 10 s, an evaluation begun at 0 s is interrupted at 10 s and gets abandonAt 13 s.
// If End has not removed it by then, the process ends.
void EvaluationWatch::Watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        auto next = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (auto& [engine, watched] : running) {
            if (watched.stop == Stop::None && watched.deadline <= now) {
                watched.stop = Stop::OutOfTime;
                watched.abandonAt = now + Grace;
                engine->setInterrupted(true);
            }
            if (watched.stop == Stop::None) {
                next = std::min(next, watched.deadline);
                continue;
            }
            if (watched.abandonAt <= now) {
                EndProcess(watched);
            }
            next = std::min(next, watched.abandonAt);
        }
        // No entry lowered the value, so nothing is running and only a notification can bring
        // work.
        if (next == std::chrono::steady_clock::time_point::max()) {
            changed.wait(lock);
        } else {
            changed.wait_until(lock, next);
        }
    }
}

// Runs with the mutex held: a RunEnd handler that calls back into the watch would block on it, and
// Begin and End on other threads wait meanwhile.
void EvaluationWatch::EndProcess(const Watched& watched)
{
    const bool afterInterrupt = watched.stop == Stop::Interrupted;
    const QString reason =
        afterInterrupt
            ? QStringLiteral(
                  "<ExpressionQJS>: error :the evaluation of \" %1 \" did not stop after the run was "
                  "interrupted: the run ends")
                  .arg(watched.text)
            : QStringLiteral("<ExpressionQJS>: error :the evaluation of \" %1 \" did not end within %2 s and "
                             "could not be stopped: the run ends")
                  .arg(watched.text, QString::number(static_cast<double>(watched.limit.count()) / 1000.0));
    const int exitCode = afterInterrupt ? 2 : 1;
    if (runEnd != nullptr) {
        runEnd(exitCode, reason);
    } else {
        std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
    }
    std::fflush(nullptr);
    // Neither static destructors nor exit handlers: they would wait for the thread that never stops.
    std::_Exit(exitCode);
}

} // namespace BramoInstaller::Expression
