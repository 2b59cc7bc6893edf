#pragma once

#include <QString>

namespace BramoInstaller::TestSupport {

/// Creates a cache database with the program's own schema at path, closed again afterwards.
void CreateCacheDatabase(const QString& path);

/// Rows written with the sqlite3 program into a created cache database:
/// components 1 app 1.5/en, 2 prod 2.0 (product), 3 prod2 3.0 (product), 4 app 2.0/en, 5 solo 1.0,
/// 6 nopkg 1.0; install dirs 1 dir1 /opt/one, 3 dir3 /opt/three; packages 1 pkgA (installer inst-1),
/// 2 pkgB (inst-2); links: app 1.5 -> prod and prod2 in dir1 by pkgA; app 2.0 -> prod in dir3 by pkgB;
/// solo without product in dir1 by pkgA; nopkg -> prod in dir1 without package; prod in dir1 by pkgA;
/// prod2 in dir3 by pkgB.
extern const char* const SampleRows;

} // namespace BramoInstaller::TestSupport
