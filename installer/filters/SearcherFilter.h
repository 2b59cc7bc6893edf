#pragma once

#include "installer/filters/BaseFilter.h"

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

/// Prepares every component's variables before conditions, selection, prerequisites and paths read them:
/// "DisplayName" and "DisplayVersion", and the searchers its manifest declares, registered afresh so their
/// variables are searched again on first use. Children are prepared before their parents.
class SearcherFilter : public BaseFilter
{
public:
    /// database is not owned and may be null (the download sequence has none).
    SearcherFilter(ComponentGraph* graph, PackageManagerCommon::DB::CacheDatabase* database);

    void Execute() override;

private:
    void Prepare(ComponentNode* node);

    PackageManagerCommon::DB::CacheDatabase* database;
};

} // namespace BramoInstaller::InstallClient
