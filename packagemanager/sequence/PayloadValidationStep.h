#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

#include <functional>

namespace BramoInstaller::DataModel {
class Payload;
}

namespace BramoInstaller::PackageManager::Sequence {

/// Decides whether one payload file is fit for the run.
using PayloadChecker = std::function<bool(const DataModel::Payload& payload, const QString& path)>;

/// The payload must be present and match its checksums.
bool VerifyPayload(const DataModel::Payload& payload, const QString& path);
/// As VerifyPayload, and the checked files stay open in the run data for the steps that read them later.
PayloadChecker VerifyAndKeepPayload(DataManager* data);
/// As VerifyPayload for the payloads kept in the package cache; the others pass.
bool VerifyCachedPayload(const DataModel::Payload& payload, const QString& path);
/// The remove's check: VerifyCachedPayload, except that a package whose removal reads its extracted-file
/// list (an archive) needs none of its payloads, so they pass whether they are there or not.
PayloadChecker VerifyPayloadTheRemovalReads(DataManager* data);

/// Checks every payload of the package in its "Payload" folder before anything is changed.
class PayloadValidationStep : public BaseSequenceStep
{
public:
    PayloadValidationStep(DataManager* data, const QString& name, PayloadChecker checker);

    void Execute() override;
    void Rollback() override;

private:
    PayloadChecker checker;
};

} // namespace BramoInstaller::PackageManager::Sequence
