/*
 * Runs a chosen check over each payload file of the package and throws at the first one that
 * fails. The step itself only builds the paths; the PayloadChecker given to the constructor
 * decides what counts as fit. The checkers build on one another: the removal's check falls back to
 * the cached check, which falls back to VerifyPayload.
 */
#include "packagemanager/sequence/PayloadValidationStep.h"

#include "core/exception/PayloadValidationStepException.h"
#include "core/log/Log.h"
#include "core/manifest/ManifestType.h"
#include "core/manifest/Payload.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "packagemanager/DataManager.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager::Sequence {

bool VerifyPayload(const DataModel::Payload& payload, const QString& path)
{
    if (!QFileInfo::exists(path)) {
        Core::LogError(QStringLiteral("Payload verification failed. File '%1' is missing.").arg(path));
        return false;
    }
    return Core::Utils::VerifyFileChecksum(path, payload.GetCheckSums());
}

PayloadChecker VerifyAndKeepPayload(DataManager* data)
{
    // The returned checker holds the bare data pointer, so data must outlive it. The existence
    // test comes first so that a missing file gets a message of its own.
    return [data](const DataModel::Payload& payload, const QString& path) {
        if (!QFileInfo::exists(path)) {
            Core::LogError(QStringLiteral("Payload verification failed. File '%1' is missing.").arg(path));
            return false;
        }
        return data->GetVerifiedPayloads().Verify(path, payload.GetCheckSums());
    };
}

bool VerifyCachedPayload(const DataModel::Payload& payload, const QString& path)
{
    // A payload not marked for the cache passes without a look at the disk, so its absence is no
    // failure.
    if (!payload.GetCache()) {
        Core::LogInfo(
            QStringLiteral("'%1' payload is skipped for integrity check, because it is optional.").arg(path));
        return true;
    }
    return VerifyPayload(payload, path);
}

PayloadChecker VerifyPayloadTheRemovalReads(DataManager* data)
{
    return [data](const DataModel::Payload& payload, const QString& path) {
        // The manifest is fetched at each call and not when the checker is made, so the checker
        // may be built before the run data has its manifest. Without a manifest the cached check
        // applies.
        const auto manifest = data->GetUnifiedPackageManifest();
        if (manifest && DataModel::IsRemovedByFileList(manifest->GetType())) {
            Core::LogInfo(QStringLiteral("'%1' payload is skipped for integrity check, because the package's "
                                         "removal reads its extracted-file list.")
                              .arg(path));
            return true;
        }
        return VerifyCachedPayload(payload, path);
    };
}

PayloadValidationStep::PayloadValidationStep(DataManager* data, const QString& name, PayloadChecker checker)
    : BaseSequenceStep(data, name), checker(std::move(checker))
{
}

void PayloadValidationStep::Execute()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest) {
        return;
    }
    const QString folder = data->GetPackageVariables()->GetValue(QStringLiteral("Payload"), false).toString();
    for (const DataModel::Payload& payload : manifest->GetPayloads()) {
        const QString path = QDir::toNativeSeparators(QDir(folder).filePath(payload.GetFileName()));
        // The checker must not be empty, since calling an empty std::function throws
        // std::bad_function_call. Payloads after the first failing one are not checked.
        if (!checker(payload, path)) {
            throw Core::PayloadValidationStepException(
                QStringLiteral("Unified package payload didn't pass integrity checks."));
        }
    }
}

void PayloadValidationStep::Rollback()
{
    LogNothingToRollBack();
}

} // namespace BramoInstaller::PackageManager::Sequence
