/*
 * Keeps those log texts of the pool that do not depend on the pooled type outside the template, so
 * they are compiled once and not per type.
 */
#include "installer/packages/UnifiedObjectsPool.h"

namespace BramoInstaller::InstallClient::Detail {

void LogPoolAddition(const Index& index)
{
    Core::LogInfo(
        QStringLiteral("No existing object in pool. Adding new with object id: '%1'").arg(index.ObjectId()));
}

void LogLatestSearch(const QString& id, const Core::VersionRange& range)
{
    Core::LogInfo(QStringLiteral("Getting latest object '%1' from pool by version range '%2'.")
                      .arg(id, range.ToString()));
}

} // namespace BramoInstaller::InstallClient::Detail
