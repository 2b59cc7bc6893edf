#pragma once

#include "core/types/CoreEnums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace BramoInstaller::Bootstrapper {

class InstallUnitData;

/// One step of the bootstrapper's installation (validation, download, backup, ...). A step does its work
/// in Execute, now or later, and ends it with exactly one call of ResultHandler; Rollback undoes the work
/// and ends the same way. A result that arrives while the step is paused is held back until Resume.
///
/// Contract with StepsController: Finish moves the run forward, Error starts the rollback, Cancel moves
/// the rollback one step back. Because a rolled-back step normally delivered its result already, the
/// second result always turns into a cancel.
class Step : public QObject
{
    Q_OBJECT

public:
    /// `unit` may be empty (a step that works on no single unit); `share` is the step's part of the main
    /// progress in percent.
    Step(std::shared_ptr<InstallUnitData> unit, int share);
    ~Step() override;

    QString GetName() const { return name; }
    /// The unit's type name ("Install Client", "Mervik"); empty without a unit.
    QString GetUnitName() const;
    int GetShare() const { return share; }
    /// The step once ended with success; never cleared.
    bool IsSucceeded() const { return succeeded; }
    std::shared_ptr<InstallUnitData> GetUnit() const { return unit; }
    /// The work of the current run has delivered its result (a later result ends a rollback).
    bool IsResultDelivered() const { return resultDelivered; }
    /// What went wrong, in the step's own words, when its run ended with an error and it knows more than
    /// that; empty otherwise.
    QString GetFailureText() const { return failureText; }

    /// Starts a run of the step: forgets the result of an earlier run, then Execute. The controller starts
    /// steps this way, so a run repeated with the same steps delivers fresh results.
    void Start();

    virtual void EmitResult();
    virtual void Rollback() = 0;
    virtual bool RollbackAvailable() { return true; }

Q_SIGNALS:
    void InnerProgressChanged(qulonglong value);
    void Finish();
    void Cancel();
    void Error();

public Q_SLOTS:
    virtual void Execute() = 0;
    virtual void Interrupt();
    virtual void Pause();
    virtual void Resume();
    virtual void ResultHandler(BramoInstaller::Core::ReturnCode status);

protected:
    void SetName(const QString& value) { name = value; }
    /// Records what went wrong before the step reports its error.
    void SetFailureText(const QString& value) { failureText = value; }
    /// Set by a concrete step's Execute: the step had work to do, so its Rollback has work to undo.
    void SetRequired(bool value) { required = value; }
    bool IsRequired() const { return required; }
    Core::ReturnCode GetStatus() const { return status; }
    void ClearResultDelivered() { resultDelivered = false; }
    /// The start of every Execute: forgets the previous result and records whether the step has work.
    /// A step without work logs that it is skipped and succeeds at once; answers whether it has work.
    bool StartIfRequired(bool isRequired);
    /// Stores the status as the step's one result and passes it on unless paused; unlike ResultHandler it
    /// never turns into a cancel. For steps whose handler decides the result itself.
    void DeliverResult(Core::ReturnCode status);
    /// Stores the status and emits it at once, pause or not.
    void EmitResultNow(Core::ReturnCode status);

    /// "<Bootstrapper> Step '<name>:<unit>' " followed by the text.
    QString StepText(const QString& text) const;
    /// "<Bootstrapper> Rollback for step '<name>:<unit>' " followed by the text.
    QString RollbackText(const QString& text) const;
    void LogSkipped() const;
    void LogStarted() const;
    void LogRollbackSkipped() const;
    void LogRollbackStarted() const;

private:
    std::shared_ptr<InstallUnitData> unit;
    int share = 0;
    Core::ReturnCode status = Core::ReturnCode::Success;
    bool paused = false;
    bool resultDelivered = false;
    bool resultHeld = false;
    bool succeeded = false;
    QString name;
    bool required = false;
    QString failureText;
};

} // namespace BramoInstaller::Bootstrapper
