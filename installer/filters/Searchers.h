#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/Payload.h"
#include "core/manifest/Searcher.h"

#include <QList>

#include <memory>

namespace BramoInstaller::MetaVariables {
class ISearcher;
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

/// The searcher of one manifest record: the graph searcher over graph for the graph kind, else the one the
/// metavariable searcher factory makes (payloads for the custom searcher, database for the database
/// searcher, either may be empty or null); null for a record that describes no searcher.
std::shared_ptr<MetaVariables::ISearcher> CreateSearcher(MetaVariables::MetaVariablesManager* manager,
                                                         const DataModel::Searcher& record,
                                                         const QList<DataModel::Payload>& payloads,
                                                         PackageManagerCommon::DB::CacheDatabase* database,
                                                         ComponentGraph* graph);

/// Registers a searcher per record with the manager, in order, so each declared variable is searched anew
/// on its first use after this call.
void InitializeSearchers(MetaVariables::MetaVariablesManager* manager,
                         const QList<DataModel::Searcher>& searchers,
                         const QList<DataModel::Payload>& payloads,
                         PackageManagerCommon::DB::CacheDatabase* database, ComponentGraph* graph);

} // namespace BramoInstaller::InstallClient
