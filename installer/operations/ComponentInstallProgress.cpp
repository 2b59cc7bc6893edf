/*
 * Builds the progress line of one component, either with the position given at construction or
 * with one the caller passes in. Both forms go through one helper and take the action word from
 * the base class.
 */
#include "installer/operations/ComponentInstallProgress.h"

namespace BramoInstaller::InstallClient {

namespace {

// The four texts are put in by a single arg call, so a component name that itself contains "%1"
// stays as it is.
QString CountedText(const QString& action, int place, int count, const QString& name)
{
    return QStringLiteral("%1 %2 of %3: %4")
        .arg(action, QString::number(place), QString::number(count), name);
}

} // namespace

ComponentInstallProgress::ComponentInstallProgress(const QString& action, const QString& componentName,
                                                   int index, int count, const QString& objectId,
                                                   bool installs)
    : InstallProgressBase(action), componentName(componentName), index(index), count(count),
      objectId(objectId), installs(installs)
{
}

QString ComponentInstallProgress::GetText() const
{
    return CountedText(InstallProgressBase::GetText(), index, count, componentName);
}

QString ComponentInstallProgress::GetCountedText(int place, int shown, const QString& name) const
{
    // Without a place of its own the step falls back to the component's own name; shown and name
    // are ignored.
    if (place <= 0) {
        return QStringLiteral("%1: %2").arg(InstallProgressBase::GetText(), componentName);
    }
    return CountedText(InstallProgressBase::GetText(), place, shown, name);
}

} // namespace BramoInstaller::InstallClient
