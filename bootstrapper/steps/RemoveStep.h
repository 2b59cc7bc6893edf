#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Bootstrapper {

class FileRemover;

/// Deletes the installed unit's files before the new ones are installed: exactly the files the backup
/// covers, or the whole installation folder when the unit has no backup manager.
class RemoveStep : public Step
{
    Q_OBJECT

public:
    RemoveStep(std::shared_ptr<InstallUnitData> unit, int share);
    ~RemoveStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private:
    std::shared_ptr<FileRemover> remover;
};

} // namespace BramoInstaller::Bootstrapper
