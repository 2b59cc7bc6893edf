#pragma once

#include <QSet>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

class QJSEngine;

namespace BramoInstaller::Expression {

/// Keeps every condition evaluation of the process within bounds: one that runs past its time is stopped,
/// and an interrupt of the run stops all of them at once, on whatever thread they run. The engines stay
/// the evaluating threads' own; the watch holds one only while it evaluates.
class EvaluationWatch
{
public:
    /// Why an evaluation was stopped, if it was.
    enum class Stop
    {
        None,
        OutOfTime,
        Interrupted,
    };

    /// The one watch of the process (of the module that evaluates).
    static EvaluationWatch& Instance();

    EvaluationWatch();
    ~EvaluationWatch();
    EvaluationWatch(const EvaluationWatch&) = delete;
    EvaluationWatch& operator=(const EvaluationWatch&) = delete;

    /// Lets the engine run the text for at most the limit; a reason, and the engine not let run, when the
    /// run is interrupted or the text has run out of time before. Every Begin that answers None is
    /// followed by one End on the same thread.
    Stop Begin(QJSEngine& engine, const QString& text, std::chrono::milliseconds limit);
    /// The end of the engine's evaluation, with why it was stopped, if it was. The engine is stopped from
    /// now on (a job that the text left queued would run outside any watch) until its next Begin.
    Stop End(QJSEngine& engine);
    /// Stops every evaluation that runs and refuses every later one.
    void InterruptAll();

private:
    struct Watched
    {
        QString text;
        std::chrono::steady_clock::time_point deadline;
        Stop stop = Stop::None;
    };

    void Watch();

    std::mutex mutex;
    std::condition_variable changed;
    std::map<QJSEngine*, Watched> running;
    // A text that ran out of time once is not run again: it would only take its time once more.
    QSet<QString> outOfTime;
    bool interrupted = false;
    bool stopping = false;
    std::thread watcher;
};

} // namespace BramoInstaller::Expression
