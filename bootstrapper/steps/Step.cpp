#include "bootstrapper/steps/Step.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <exception>

#include <QMetaType>

namespace BramoInstaller::Bootstrapper {

namespace {

QString ExceptionText(const std::exception& exception)
{
    if (const auto* core = dynamic_cast<const Core::CoreException*>(&exception)) {
        return core->GetMessage();
    }
    return QString::fromLocal8Bit(exception.what());
}

} // namespace

Step::Step(std::shared_ptr<InstallUnitData> unit, int share) : unit(std::move(unit)), share(share)
{
    // Results of worker threads reach ResultHandler through queued connections.
    qRegisterMetaType<Core::ReturnCode>("ReturnCode");
    qRegisterMetaType<Core::ReturnCode>();
}

Step::~Step() = default;

QString Step::GetUnitName() const
{
    return unit ? unit->GetTypeName() : QString();
}

void Step::Start()
{
    paused = false;
    resultDelivered = false;
    resultHeld = false;
    status = Core::ReturnCode::Success;
    failureText.clear();
    // Nothing a step throws may leave it through the event loop: it is the step's error, and the
    // controller rolls back as for any other.
    try {
        Execute();
    } catch (const std::exception& exception) {
        Core::LogError(StepText(QStringLiteral("failed: %1").arg(ExceptionText(exception))));
        SetFailureText(ExceptionText(exception));
        ResultHandler(Core::ReturnCode::Error);
    }
}

void Step::EmitResult()
{
    switch (status) {
    case Core::ReturnCode::Success:
        succeeded = true;
        Q_EMIT Finish();
        break;
    case Core::ReturnCode::Error:
        Q_EMIT Error();
        break;
    case Core::ReturnCode::Cancel:
        Q_EMIT Cancel();
        break;
    default:
        break;
    }
}

void Step::Interrupt()
{
    paused = false;
    resultHeld = false;
    try {
        Rollback();
    } catch (const std::exception& exception) {
        Core::LogError(RollbackText(QStringLiteral("failed: %1").arg(ExceptionText(exception))));
        ResultHandler(Core::ReturnCode::Error);
    }
}

void Step::Pause()
{
    paused = true;
}

void Step::Resume()
{
    paused = false;
    // Only a result that the pause held back is passed on; one that was already emitted is not repeated,
    // or the controller would move on twice.
    if (resultDelivered && resultHeld) {
        resultHeld = false;
        EmitResult();
    }
}

void Step::ResultHandler(Core::ReturnCode newStatus)
{
    status = newStatus;
    if (resultDelivered) {
        // The one result of the work is in; anything after it is the end of a rollback.
        status = Core::ReturnCode::Cancel;
    } else {
        resultDelivered = true;
    }
    if (paused) {
        resultHeld = true;
        return;
    }
    EmitResult();
}

void Step::DeliverResult(Core::ReturnCode newStatus)
{
    status = newStatus;
    resultDelivered = true;
    if (paused) {
        resultHeld = true;
        return;
    }
    EmitResult();
}

void Step::EmitResultNow(Core::ReturnCode newStatus)
{
    status = newStatus;
    resultDelivered = true;
    resultHeld = false;
    EmitResult();
}

QString Step::StepText(const QString& text) const
{
    return QStringLiteral("<Bootstrapper> Step '%1:%2' ").arg(name, GetUnitName()) + text;
}

QString Step::RollbackText(const QString& text) const
{
    return QStringLiteral("<Bootstrapper> Rollback for step '%1:%2' ").arg(name, GetUnitName()) + text;
}

bool Step::StartIfRequired(bool isRequired)
{
    ClearResultDelivered();
    SetRequired(isRequired);
    if (!isRequired) {
        LogSkipped();
        ResultHandler(Core::ReturnCode::Success);
    }
    return isRequired;
}

void Step::LogSkipped() const
{
    Core::LogInfo(StepText(QStringLiteral("is not required and thus skipped")));
}

void Step::LogStarted() const
{
    Core::LogInfo(StepText(QStringLiteral("started")));
}

void Step::LogRollbackSkipped() const
{
    Core::LogInfo(RollbackText(QStringLiteral("is not required and thus skipped")));
}

void Step::LogRollbackStarted() const
{
    Core::LogInfo(RollbackText(QStringLiteral("started")));
}

} // namespace BramoInstaller::Bootstrapper
