#pragma once

#include "bootstrapper/steps/Step.h"

#include <functional>
#include <memory>
#include <utility>

namespace BramoInstaller::Bootstrapper {

/// A step for tests of the flows above the steps: its Execute runs the given action; its rollback undoes
/// nothing and reports at once (work that had not reported yet ends as cancelled).
class ActionStep : public Step
{
public:
    ActionStep(std::shared_ptr<InstallUnitData> unit, int share, std::function<void(ActionStep&)> action)
        : Step(std::move(unit), share), action(std::move(action))
    {
        SetName(QStringLiteral("Action"));
    }
    void Execute() override { action(*this); }
    void Rollback() override
    {
        // As the cleaning step's: there is nothing to undo, and the work goes on to its own end.
        if (likeCleaning) {
            return;
        }
        Report(reported ? Core::ReturnCode::Success : Core::ReturnCode::Cancel);
    }
    bool RollbackAvailable() override { return !likeCleaning; }
    /// Makes the step one that cannot be rolled back, as the cleaning step.
    void BehaveLikeCleaning() { likeCleaning = true; }
    /// Names the step as the real step of that name.
    void Rename(const QString& name) { SetName(name); }
    /// Ends the work with an error and the step's account of it.
    void Fail(const QString& text)
    {
        SetFailureText(text);
        Report(Core::ReturnCode::Error);
    }
    void Report(Core::ReturnCode status)
    {
        reported = true;
        ResultHandler(status);
    }
    /// The step's share of the downloaded bytes, as a download step reports them.
    void ReportBytes(qulonglong bytes) { Q_EMIT InnerProgressChanged(bytes); }

private:
    std::function<void(ActionStep&)> action;
    bool reported = false;
    bool likeCleaning = false;
};

} // namespace BramoInstaller::Bootstrapper
