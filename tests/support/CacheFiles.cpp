#include "tests/support/CacheFiles.h"

#include "core/cachedb/CacheDatabase.h"

namespace BramoInstaller::TestSupport {

void CreateCacheDatabase(const QString& path)
{
    PackageManagerCommon::DB::CacheDatabase database(
        path, PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite);
    database.Open();
}

const char* const SampleRows = R"(
INSERT INTO component(record_id, id, version, language, type) VALUES
    (1, 'app', '1.5', 'en', 'component'), (2, 'prod', '2.0', '', 'product'), (3, 'prod2', '3.0', '', 'product'),
    (4, 'app', '2.0', 'en', 'component'), (5, 'solo', '1.0', '', 'component'), (6, 'nopkg', '1.0', '', 'component');
INSERT INTO install_dir(record_id, id, path) VALUES (1, 'dir1', '/opt/one'), (3, 'dir3', '/opt/three');
INSERT INTO package VALUES (1, 'pkgA', '1.0', 'inst-1', '/cache/installer', '/cache/download'),
    (2, 'pkgB', '1.0', 'inst-2', '/cache/installer', '/cache/download');
INSERT INTO component_owner(component, product, install_dir, package) VALUES
    (1, 2, 1, 1), (1, 3, 1, 1), (4, 2, 3, 2), (5, NULL, 1, 1), (6, 2, 1, NULL), (2, NULL, 1, 1), (3, NULL, 3, 2);
)";

} // namespace BramoInstaller::TestSupport
