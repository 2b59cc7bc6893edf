#include "tests/support/SampleState.h"

#include "tests/support/FolderTree.h"

#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

namespace {

// A machine hive that holds nothing is no file at all.
QStringList Registry(const QString& systemRoot, const QString& sql)
{
    const QString hive = systemRoot + QStringLiteral("/var/lib/bramo/registry/machine.db");
    return QFileInfo::exists(hive) ? RunSqlite(hive, sql) : QStringList();
}

} // namespace

QStringList SampleFiles()
{
    return {"bin/hello",
            "etc/hello.conf",
            "runtime/runtime.txt",
            "share/doc/hello/CHANGES",
            "share/doc/hello/README",
            "share/hello/greeting.txt",
            "share/hello/themes/dark.theme",
            "share/hello/themes/plain.theme"};
}

QStringList SampleCacheOwners(const QString& systemRoot)
{
    return RunSqlite(systemRoot + QStringLiteral("/var/lib/mervik/cache.db"),
                     QStringLiteral("SELECT c.id FROM component_owner o JOIN component c ON c.record_id = "
                                    "o.component ORDER BY c.id;"));
}

QStringList SampleUninstallValues(const QString& systemRoot)
{
    return Registry(
        systemRoot,
        QStringLiteral("SELECT v.name || '=' || v.data FROM registry_values v JOIN registry_keys k ON "
                       "v.key = k.id WHERE k.name = 'BramoSample' ORDER BY v.folded;"));
}

QStringList InstalledMsiProducts(const QString& systemRoot)
{
    return Registry(systemRoot, QStringLiteral("SELECT k.name FROM registry_keys k JOIN registry_keys p ON "
                                               "k.parent = p.id WHERE p.folded = 'products';"));
}

QStringList UninstallEntries(const QString& systemRoot)
{
    return Registry(systemRoot, QStringLiteral("SELECT k.name FROM registry_keys k JOIN registry_keys u ON "
                                               "k.parent = u.id WHERE u.folded = 'uninstall';"));
}

QStringList InstalledSampleFiles(const QString& installFolder)
{
    QStringList files = FilesBelow(installFolder);
    files.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("logs/")); });
    return files;
}

} // namespace BramoInstaller::TestSupport
