#pragma once

#include "bootstrapper/steps/Step.h"

#include <memory>

namespace BramoInstaller::Bootstrapper {

class FileValidator;

/// A step that checks a unit's installed files against its file list on a worker thread and ends with the
/// validator's answer (through ResultHandler, which a step may override). Nothing to undo: a rollback stops
/// a running check, or ends the step as cancelled.
class FileListCheckStep : public Step
{
public:
    using Step::Step;
    ~FileListCheckStep() override;

    void Rollback() override;

protected:
    /// Starts the check of the unit's installation folder against its loaded file list.
    void CheckInstalledFiles();

private:
    std::shared_ptr<FileValidator> validator;
};

} // namespace BramoInstaller::Bootstrapper
