#pragma once

#include "core/manifest/Payload.h"
#include "core/manifest/Searcher.h"

#include <QList>

#include <memory>

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::MetaVariables {

class ISearcher;
class MetaVariablesManager;

/// The searcher that serves a searcher record of a package manifest, chosen by the record's kind; empty for
/// a record of no kind and for the component-graph kind, whose searcher the component selection builds with
/// the graph. payloads are the manifest's payloads (the custom searcher's binary must be one of them);
/// database may be null.
std::shared_ptr<ISearcher> CreateSearcher(MetaVariablesManager* environment,
                                          const DataModel::Searcher& record,
                                          const QList<DataModel::Payload>& payloads,
                                          PackageManagerCommon::DB::CacheDatabase* database);

} // namespace BramoInstaller::MetaVariables
