#pragma once

#include "core/manifest/Payload.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManager {
class DataManager;
}

namespace BramoInstaller::InstallUnits {

/// The operation an install-unit step asks of its unit. Rollback is the Remove that undoes an Install.
enum class UnitOperation
{
    Install,
    Remove,
    Repair,
    Rollback,
};

/// Thrown by UnitContext::Fail when the run ignores errors: the step has logged the failure and ends at
/// once, successfully. Not a CoreException, so that nothing between the builder and the step takes it.
struct UnitStepEnded
{
};

/// What a unit builder reads of the run while it makes a unit: the package variables, the payload folder,
/// the payloads, the package's folder in the unified package cache. Failures of resolution follow the
/// ignore-errors rule of the install-unit steps through Fail.
class UnitContext
{
public:
    UnitContext(PackageManager::DataManager* data, UnitOperation operation);

    PackageManager::DataManager* Data() const { return data; }
    UnitOperation GetOperation() const { return operation; }

    /// Resolves "[Payload]"; Fail("Failed to resolve [Payload] variable.") when it cannot.
    void ResolvePayloadFolder();
    QString GetPayloadFolder() const { return payloadFolder; }

    /// The text with the package variables resolved; Fail(message with %1 the partly resolved text).
    QString Resolve(const QString& text, const QString& message);
    /// Each text resolved; Fail(message with %1 the partly resolved entries joined with one blank).
    QStringList ResolveList(const QStringList& texts, const QString& message);

    /// The first payload of the manifest whose file suffix, lower-cased, is one of suffixes;
    /// Fail(missingMessage) when there is none.
    DataModel::Payload FindPayload(const QStringList& suffixes, const QString& missingMessage);

    /// Sets the package variable "UnifiedPackagesCache" to the package's folder in the unified package
    /// cache (left alone when the cache path is empty). The cache lookup's CoreException passes through; an
    /// install or repair throws IO::IOException when a link stands on the folder's way.
    void SetPackageCacheVariable();
    /// The value of "UnifiedPackagesCache"; empty when it is not set.
    QString GetPackageCacheVariable() const;

    /// Reports a failure by the ignore-errors rule: with ignore-errors it logs message at error level and
    /// throws UnitStepEnded; otherwise it throws InstallUnitProcessingStepException. During a rollback it
    /// throws CoreException whatever the flag says.
    [[noreturn]] void Fail(const QString& message) const;

private:
    PackageManager::DataManager* data;
    UnitOperation operation;
    QString payloadFolder;
};

} // namespace BramoInstaller::InstallUnits
