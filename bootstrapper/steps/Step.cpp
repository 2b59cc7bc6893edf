#include "bootstrapper/steps/Step.h"

#include "bootstrapper/InstallUnitData.h"

#include <QMetaType>

namespace BramoInstaller::Bootstrapper {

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
    Execute();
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
    Rollback();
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

} // namespace BramoInstaller::Bootstrapper
