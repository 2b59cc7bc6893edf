#include "bootstrapper/ApplicationHolder.h"

#include "core/platform/Elevation.h"

#include <QApplication>
#include <QCoreApplication>

namespace BramoInstaller::Bootstrapper {

ApplicationHolder::ApplicationHolder(int& argc, char** argv) : argc(argc), argv(argv) {}

ApplicationHolder::~ApplicationHolder() = default;

bool ApplicationHolder::DisplayReachable()
{
    return Platform::Elevation::HasDisplay() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void ApplicationHolder::Reset()
{
    application.reset();
}

QCoreApplication* ApplicationHolder::ResetConsole()
{
    application.reset();
    application = std::make_unique<QCoreApplication>(argc, argv);
    return application.get();
}

QCoreApplication* ApplicationHolder::ResetWindow()
{
    if (!DisplayReachable()) {
        return ResetConsole();
    }
    application.reset();
    application = std::make_unique<QApplication>(argc, argv);
    return application.get();
}

} // namespace BramoInstaller::Bootstrapper
