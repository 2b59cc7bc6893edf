#include "installer/strategies/SequenceCreator.h"

#include "core/exception/InvalidOperationException.h"

namespace BramoInstaller::InstallClient {

namespace {

[[noreturn]] void NotYetAvailable()
{
    throw Core::InvalidOperationException(
        QStringLiteral("Sequence creation is not available in this build."));
}

} // namespace

SequenceCreator::SequenceCreator() = default;

SequenceCreator::~SequenceCreator() = default;

void SequenceCreator::SetCacheLocations(const QString& installerCache, const QString& downloadCache)
{
    installerCacheRoot = installerCache;
    downloadCacheRoot = downloadCache;
}

void SequenceCreator::CreateModifySequence(OperationsSequence&, ComponentGraph*, Package*)
{
    NotYetAvailable();
}

void SequenceCreator::CreateRepairSequence(OperationsSequence&, ComponentGraph*, Package*)
{
    NotYetAvailable();
}

void SequenceCreator::CreateRemoveSequence(OperationsSequence&, ComponentGraph*)
{
    NotYetAvailable();
}

void SequenceCreator::CreateDownloadSequence(OperationsSequence&, ComponentGraph*, Package*, const QString&,
                                             Core::DownloadManager::IDownloadManager*)
{
    NotYetAvailable();
}

} // namespace BramoInstaller::InstallClient
