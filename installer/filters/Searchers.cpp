/*
 * Turns manifest searcher records into searcher objects and registers them with a variables
 * manager. InitializeSearchers goes through the records one by one, and CreateSearcher picks the
 * way each is built.
 */
#include "installer/filters/Searchers.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/SearcherFactory.h"
#include "core/metavariables/UnifiedPackageGraphSearcher.h"

namespace BramoInstaller::InstallClient {

std::shared_ptr<MetaVariables::ISearcher> CreateSearcher(MetaVariables::MetaVariablesManager* manager,
                                                         const DataModel::Searcher& record,
                                                         const QList<DataModel::Payload>& payloads,
                                                         PackageManagerCommon::DB::CacheDatabase* database,
                                                         ComponentGraph* graph)
{
    // The graph kind is built here because the general factory call below takes no graph to
    // search.
    if (record.DetectSearcherType() == DataModel::Searcher::SearcherType::GraphUp) {
        return std::make_shared<MetaVariables::UnifiedPackageGraphSearcher>(
            manager, QStringList(record.GetIds()), record.GetGraphUpName(), record.GetGraphUpVersion(),
            record.GetGraphUpLanguage(), graph);
    }
    return MetaVariables::CreateSearcher(manager, record, payloads, database);
}

void InitializeSearchers(MetaVariables::MetaVariablesManager* manager,
                         const QList<DataModel::Searcher>& searchers,
                         const QList<DataModel::Payload>& payloads,
                         PackageManagerCommon::DB::CacheDatabase* database, ComponentGraph* graph)
{
    // A null manager ends the call with a logged warning, not an exception, so the caller gets no
    // sign that nothing was registered.
    if (manager == nullptr) {
        Core::LogWarning(QStringLiteral(
            "Can't initialize searchers, because pointer to meta variables manager is nullptr."));
        return;
    }
    for (const DataModel::Searcher& record : searchers) {
        std::shared_ptr<MetaVariables::ISearcher> searcher =
            CreateSearcher(manager, record, payloads, database, graph);
        // A record that yields no searcher is passed over without ending the loop: if the second
        // of three gives null, the first and third are still added, in that order.
        if (searcher) {
            manager->AddSearcher(std::move(searcher));
        }
    }
}

} // namespace BramoInstaller::InstallClient
