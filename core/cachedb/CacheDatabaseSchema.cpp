#include "core/cachedb/CacheDatabaseSchema.h"

namespace BramoInstaller::PackageManagerCommon::DB::CacheDatabaseSchema {

const QString CurrentVersion = QStringLiteral("0.1");

QStringList TableNames()
{
    return {QStringLiteral("component"), QStringLiteral("install_dir"), QStringLiteral("package"),
            QStringLiteral("component_owner"), QStringLiteral("option")};
}

bool IsTableName(const QString& name)
{
    return TableNames().contains(name);
}

// Every statement keeps what exists, so that a process whose first run meets a schema another process has
// just created (or an empty file another process has just made) completes it instead of failing.
// The declared foreign keys document the links; the connections leave their enforcement off, and the
// triggers remove the rows that no link refers to any more.
const QString CreateScript = QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS 'component' (
    'record_id' INTEGER PRIMARY KEY,
    'id' TEXT NOT NULL,
    'version' TEXT NOT NULL,
    'language' TEXT NOT NULL DEFAULT '',
    'type' TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS 'idx_component' ON 'component' ('id', 'version', 'language');

CREATE TABLE IF NOT EXISTS 'install_dir' (
    'record_id' INTEGER PRIMARY KEY,
    'id' TEXT NOT NULL,
    'path' TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS 'idx_install_dir' ON 'install_dir' ('id');

CREATE TABLE IF NOT EXISTS 'package' (
    'record_id' INTEGER PRIMARY KEY,
    'id' TEXT NOT NULL,
    'version' TEXT NOT NULL,
    'installer_id' TEXT NOT NULL,
    'installer_cache_path' TEXT NOT NULL,
    'download_cache_path' TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS 'idx_package' ON 'package' ('id', 'version');

CREATE TABLE IF NOT EXISTS 'component_owner' (
    'component' INTEGER NOT NULL,
    'product' INTEGER NULL,
    'install_dir' INTEGER NOT NULL,
    'package' INTEGER NULL,
    FOREIGN KEY ('component') REFERENCES 'component' ('record_id') ON DELETE RESTRICT,
    FOREIGN KEY ('product') REFERENCES 'component' ('record_id') ON DELETE RESTRICT,
    FOREIGN KEY ('install_dir') REFERENCES 'install_dir' ('record_id') ON DELETE RESTRICT,
    FOREIGN KEY ('package') REFERENCES 'package' ('record_id') ON DELETE RESTRICT
);
CREATE UNIQUE INDEX IF NOT EXISTS 'idx_component_owner' ON 'component_owner' ('component', 'product');

CREATE TABLE IF NOT EXISTS 'option' (
    'record_id' INTEGER PRIMARY KEY,
    'name' TEXT NOT NULL,
    'value' TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS 'idx_option' ON 'option' ('name');

CREATE TRIGGER IF NOT EXISTS install_dir_cleanup AFTER DELETE ON component_owner
WHEN (SELECT COUNT(*) FROM component_owner WHERE install_dir = OLD.install_dir) = 0
BEGIN
    DELETE FROM install_dir WHERE record_id = OLD.install_dir;
END;

CREATE TRIGGER IF NOT EXISTS package_cleanup AFTER DELETE ON component_owner
WHEN (SELECT COUNT(*) FROM component_owner WHERE package = OLD.package) = 0
BEGIN
    DELETE FROM package WHERE record_id = OLD.package;
END;

CREATE TRIGGER IF NOT EXISTS component_cleanup AFTER DELETE ON component_owner
WHEN (SELECT COUNT(*) FROM component_owner WHERE component = OLD.component) = 0
    AND (SELECT COUNT(*) FROM component_owner WHERE product = OLD.component) = 0
BEGIN
    DELETE FROM component WHERE record_id = OLD.component;
    DELETE FROM component WHERE record_id = OLD.product
        AND (SELECT COUNT(*) FROM component_owner WHERE product = OLD.product OR component = OLD.product) = 0;
END;

CREATE TRIGGER IF NOT EXISTS product_cleanup AFTER DELETE ON component_owner
WHEN OLD.product IS NOT NULL
    AND (SELECT COUNT(*) FROM component_owner WHERE product = OLD.product OR component = OLD.product) = 0
BEGIN
    DELETE FROM component WHERE record_id = OLD.product;
END;
)");

const QString InsertVersionStatement =
    QStringLiteral("INSERT OR IGNORE INTO option(name, value) VALUES('version', ?);");
const QString UpdateVersionStatement = QStringLiteral("UPDATE option SET value=? WHERE name='version';");
const QString SelectVersionStatement = QStringLiteral("SELECT value FROM option WHERE name='version';");

const QList<MigrationStep>& MigrationSteps()
{
    static const QList<MigrationStep> steps{{QStringLiteral("0.1"), QString()}};
    return steps;
}

} // namespace BramoInstaller::PackageManagerCommon::DB::CacheDatabaseSchema
