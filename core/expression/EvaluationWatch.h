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
///
/// The engine sees a stop only between script instructions, so an evaluation held by one long native call
/// (a sort of millions of elements) does not stop. One that is still running a grace after it was stopped
/// ends the process: nothing is changed while conditions are evaluated, the thread cannot be taken back,
/// and the process cannot end in order while a thread is inside its engine (its end would wait for that
/// thread). The run's end says why, and the process ends at once without waiting for anything.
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

    /// What the process does before it ends because an evaluation did not stop: the exit code (2 after an
    /// interrupt, 1 after the time limit) and a line that names the condition. It logs and flushes what the
    /// process must keep; the process ends with the code when it returns.
    using RunEnd = void (*)(int exitCode, const QString& reason);

    /// One evaluation under the watch: begun when made, ended when it goes, on every way out of the
    /// evaluation (an exception too), so that the watch never holds an engine that is gone.
    class Evaluation
    {
    public:
        Evaluation(EvaluationWatch& watch, QJSEngine& engine, const QString& text,
                   std::chrono::milliseconds limit);
        ~Evaluation();
        Evaluation(const Evaluation&) = delete;
        Evaluation& operator=(const Evaluation&) = delete;

        /// Why the engine may not run the text at all (None when it may).
        Stop Refused() const { return refused; }
        /// Ends the evaluation now: why it was stopped, if it was. Later calls answer None.
        Stop End();

    private:
        EvaluationWatch& watch;
        QJSEngine& engine;
        Stop refused;
        bool running;
    };

    /// The one watch of the process (of the module that evaluates).
    static EvaluationWatch& Instance();

    /// How long an evaluation may go on after it was stopped before the process ends.
    static constexpr std::chrono::seconds Grace{3};

    EvaluationWatch();
    ~EvaluationWatch();
    EvaluationWatch(const EvaluationWatch&) = delete;
    EvaluationWatch& operator=(const EvaluationWatch&) = delete;

    /// Lets the engine run the text for at most the limit; a reason, and the engine not let run, when the
    /// run is interrupted or the text has run out of time before. Every Begin that answers None is
    /// followed by one End on the same thread (Evaluation does both).
    Stop Begin(QJSEngine& engine, const QString& text, std::chrono::milliseconds limit);
    /// The end of the engine's evaluation, with why it was stopped, if it was. The engine is stopped from
    /// now on (a job that the text left queued would run outside any watch) until its next Begin.
    Stop End(QJSEngine& engine);
    /// Stops every evaluation that runs and refuses every later one.
    void InterruptAll();
    /// What the process does before an evaluation that does not stop ends it; without one, the reason goes
    /// to the standard error.
    void SetRunEnd(RunEnd end);

private:
    struct Watched
    {
        QString text;
        std::chrono::milliseconds limit;
        std::chrono::steady_clock::time_point deadline;
        Stop stop = Stop::None;
        // When a stopped evaluation that is still running ends the process.
        std::chrono::steady_clock::time_point abandonAt;
    };

    void Watch();
    [[noreturn]] void EndProcess(const Watched& watched);

    std::mutex mutex;
    std::condition_variable changed;
    std::map<QJSEngine*, Watched> running;
    // A text that ran out of time once is not run again: it would only take its time once more.
    QSet<QString> outOfTime;
    bool interrupted = false;
    bool stopping = false;
    RunEnd runEnd = nullptr;
    std::thread watcher;
};

} // namespace BramoInstaller::Expression
