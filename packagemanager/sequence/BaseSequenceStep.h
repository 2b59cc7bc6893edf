#pragma once

#include "core/sequence/ISequenceStep.h"

#include <QString>

namespace BramoInstaller::PackageManager {
class DataManager;
}

namespace BramoInstaller::PackageManager::Sequence {

/// The base of every package-manager step: the run's data and the name the action gave the step. A failing
/// step stops the sequence and rolls it back unless a step class says otherwise.
class BaseSequenceStep : public Core::Sequence::ISequenceStep
{
public:
    BaseSequenceStep(DataManager* data, const QString& name);
    ~BaseSequenceStep() override;
    BaseSequenceStep(const BaseSequenceStep&) = delete;
    BaseSequenceStep& operator=(const BaseSequenceStep&) = delete;

    QString GetName() override { return name; }
    bool IsRollbackRequired() override { return true; }
    bool IsFailureReported() override { return false; }

protected:
    /// The shared rollback line of steps that leave nothing behind.
    void LogNothingToRollBack() const;
    /// The shared rollback line of steps whose work cannot be undone.
    void LogNoSpecificRollback() const;

    DataManager* data;
    QString name;
};

} // namespace BramoInstaller::PackageManager::Sequence
