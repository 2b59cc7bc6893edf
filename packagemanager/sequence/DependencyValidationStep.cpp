/*
 * Checks the manifest's required dependencies against the components recorded in the cache
 * database. If one is missing, the run is stopped by an exception, or an error is logged when the
 * run ignores errors. Execute walks the dependencies, asks CheckDependency about each required one
 * and logs a block of details for it; the outcome is decided after the loop. CheckDependency
 * compares product tags first and turns to the database afterwards.
 */
#include "packagemanager/sequence/DependencyValidationStep.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/exception/DependencyValidationStepException.h"
#include "core/log/Log.h"
#include "core/manifest/Dependency.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "packagemanager/DataManager.h"

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString Prefix = QStringLiteral("<DependencyValidationStep> ");

} // namespace

// The database pointer is stored as given and not deleted here, so its owner must keep it alive
// until Execute has run.
DependencyValidationStep::DependencyValidationStep(DataManager* data,
                                                   PackageManagerCommon::DB::CacheDatabase* database,
                                                   const QString& name)
    : BaseSequenceStep(data, name), database(database)
{
}

void DependencyValidationStep::Execute()
{
    Core::LogInfo(Prefix + QStringLiteral("The Step %1 is started").arg(name));
    bool allFound = true;
    const auto manifest = data->GetUnifiedPackageManifest();
    // Without a manifest the list is empty: the loop is skipped, allFound stays true and the step
    // completes.
    const QList<DataModel::Dependency> dependencies =
        manifest ? manifest->GetDependencies() : QList<DataModel::Dependency>();
    for (const DataModel::Dependency& dependency : dependencies) {
        if (dependency.GetType() != DataModel::DependencyType::Required) {
            continue;
        }
        // The check is a statement of its own, ahead of the && below, so an earlier miss doesn't
        // keep later dependencies from being checked and logged. Results of true, false, true log
        // three blocks and leave allFound false.
        const bool found = CheckDependency(dependency);
        allFound = allFound && found;
        QString tags;
        for (const QString& tag : dependency.GetWhen().GetProductTags()) {
            tags += tag + QLatin1Char(' ');
        }
        const auto& product = data->GetProduct();
        Core::LogInfo(Prefix + QStringLiteral("-------------- Dependency --------------"));
        Core::LogInfo(Prefix + QStringLiteral("Unified package Id      :%1").arg(dependency.GetId()));
        Core::LogInfo(Prefix + QStringLiteral("ProductTag              :") + tags);
        Core::LogInfo(Prefix + QStringLiteral("Product Id              :%1").arg(product.GetId()));
        Core::LogInfo(Prefix + QStringLiteral("Product Version         :%1").arg(product.GetVersion()));
        Core::LogInfo(Prefix + QStringLiteral("Product Language        :%1").arg(product.GetLanguage()));
        Core::LogInfo(Prefix + QStringLiteral("Status                  :%1")
                                   .arg(found ? QStringLiteral("Found") : QStringLiteral("Not Found")));
        Core::LogInfo(Prefix + QStringLiteral("----------------------------------------"));
    }
    // The exception skips the closing "is completed" line; with errors ignored, both the error and
    // that line are logged.
    if (!allFound) {
        const QString message =
            Prefix + QStringLiteral("The Executing step %1 is completed incorrectly").arg(name);
        if (!data->IsIgnoreErrors()) {
            throw Core::DependencyValidationStepException(message);
        }
        Core::LogError(message);
    }
    Core::LogInfo(Prefix + QStringLiteral("The Step %1 is completed").arg(name));
}

bool DependencyValidationStep::CheckDependency(const DataModel::Dependency& dependency)
{
    const QStringList wanted = dependency.GetWhen().GetProductTags();
    const QString productTags =
        data->GetGlobalVariables()->GetValue(QStringLiteral("ProductTags"), false).toString();
    // Tags count only when both sides name some. Each wanted tag must then equal a whole entry,
    // case included: with "ProductTags" of "a;b", wanted tags a and b go on to the query, while a
    // and c return false without one.
    if (!wanted.isEmpty() && !productTags.isEmpty()) {
        const QStringList present = productTags.split(QLatin1Char(';'));
        for (const QString& tag : wanted) {
            if (!present.contains(tag)) {
                return false;
            }
        }
    }
    // Asked by id: reading every installed row for each dependency made a product of many components
    // take a time quadratic in their number.
    // No row has an empty id, and the query refuses one.
    const PackageManagerCommon::DB::RecordSets rows =
        dependency.GetId().isEmpty() ? PackageManagerCommon::DB::RecordSets()
                                     : database->FindComponentsState(dependency.GetId(), QString(), QString(),
                                                                     QString(), QString(), QString());
    Core::LogInfo(Prefix + QStringLiteral("Found %1 products").arg(rows.size()));
    for (const PackageManagerCommon::DB::RecordSet& row : rows) {
        // The try covers a single row, so one unreadable version doesn't hide a matching row after
        // it.
        try {
            if (dependency.GetVersion().MatchRange(Core::Version(std::get<0>(row).GetVersion()))) {
                return true;
            }
        } catch (const Core::CoreException&) {
            // A recorded version that does not parse matches no range.
        }
    }
    return false;
}

void DependencyValidationStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
