#pragma once

#include "packagemanager/sequence/ShortcutStep.h"

#include <QStringList>

namespace BramoInstaller::PackageManager::Sequence {

/// Creates the package's shortcuts, or adds the package to the references of those another package
/// created already, rewriting the file; repair recreates a shortcut of the package that was deleted. The
/// rollback removes what the package holds.
class CreateShortcutStep : public ShortcutStep
{
public:
    CreateShortcutStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;

private:
    struct Link
    {
        QString key;
        QString path;
        QString target;
        QStringList arguments;
        QString workingDirectory;
        QString icon;
        QString description;
    };

    /// Resolves what the shortcut's file says; false when the step has to end (ignored failure).
    bool Resolve(const DataModel::Shortcut& shortcut, Link& link);
    void Place(const Link& link);
    bool Write(const Link& link) const;
};

/// Removes the package's shortcuts; nothing to roll back.
class RemoveShortcutStep : public ShortcutStep
{
public:
    RemoveShortcutStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
