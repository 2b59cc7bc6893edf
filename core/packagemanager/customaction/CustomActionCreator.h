#pragma once

#include "core/manifest/Payload.h"
#include "core/packagemanager/customaction/ICustomAction.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace BramoInstaller::DataModel {
class CustomAction;
class DeferredCustomAction;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon {

/// Turns a custom-action record of a package, or one the session postponed, into an action to run.
class CustomActionCreator
{
public:
    /// Resolves the file name and parameters; throws CoreException when that fails and the record does
    /// not ignore failures. The working directory falls back to "InstallDir".
    static std::unique_ptr<ICustomAction> Create(const DataModel::CustomAction& record,
                                                 const QList<DataModel::Payload>& payloads,
                                                 MetaVariables::MetaVariablesManager& manager);

    /// Takes the file name, function and parameters exactly as the session stored them (already resolved
    /// when they were deferred); never throws for names.
    static std::unique_ptr<ICustomAction> CreateDeferred(const DataModel::DeferredCustomAction& record,
                                                         const QList<DataModel::Payload>& payloads,
                                                         MetaVariables::MetaVariablesManager& manager);

    /// The record's parameters resolved; when one cannot be resolved, throws CoreException unless the record
    /// ignores failures, which instead logs a warning and keeps the parameters as the record has them.
    static QStringList ResolveParameters(const DataModel::CustomAction& record,
                                         MetaVariables::MetaVariablesManager& manager);

    /// The record the complete-session run hands to CreateDeferred for an action the session stored. What
    /// runs (file name resolved now, function, flags, working directory, certificates) comes from the
    /// signed manifest record alone; of the session only the parameters the deferring run resolved are
    /// taken, each as one whole argument, and only when the record's parameters admit them, "[Payload]"
    /// standing for the manager's "Payload". Throws CoreException with the parameter-resolution error when
    /// they do not, whatever the record's ignore-failure flag, and as Create does for the file name.
    static DataModel::DeferredCustomAction Restore(const DataModel::CustomAction& signedRecord,
                                                   const DataModel::DeferredCustomAction& stored,
                                                   MetaVariables::MetaVariablesManager& manager);

    /// The session's form of an action the package postpones: its names resolved now, while the package's
    /// metavariables are still known, and the package manifest it came from. Throws as Create does.
    static DataModel::DeferredCustomAction Defer(const DataModel::CustomAction& record,
                                                 const QString& manifestPath,
                                                 MetaVariables::MetaVariablesManager& manager);
};

} // namespace BramoInstaller::PackageManagerCommon
