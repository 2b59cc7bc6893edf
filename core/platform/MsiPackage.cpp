/*
 * Loads a package into plain Qt values, so that the accessors work without the database. Open
 * checks the file and the library stack, opens the database read-only and runs one query per table
 * through ForEachRow, whose callbacks fill the new MsiPackage. Only the Property table is
 * required; the other tables and the summary information may be missing and then leave their
 * members empty.
 */
#include "core/platform/MsiPackage.h"

#include "core/platform/GLibHolders.h"

#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace BramoInstaller::Platform {

namespace {

QString Field(LibmsiRecord* record, guint field)
{
    // A null field gives a null QString, which callers see as empty text.
    if (Msi().recordIsNull(record, field)) {
        return QString();
    }
    gchar* text = Msi().recordGetString(record, field);
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

/// Runs a query over the database and hands each row's text fields to the callback. False, with the
/// reason in error, when the query cannot run (for instance because the table does not exist).
bool ForEachRow(LibmsiDatabase* database, const char* sql, guint columns,
                const std::function<void(const QStringList&)>& row, QString* error)
{
    ErrorHolder failure;
    GObjectHolder<LibmsiQuery> query{Msi().queryNew(database, sql, &failure.error)};
    if (!query.object || !Msi().queryExecute(query.object, nullptr, &failure.error)) {
        *error = failure.Message();
        return false;
    }
    while (true) {
        GObjectHolder<LibmsiRecord> record{Msi().queryFetch(query.object, &failure.error)};
        if (!record.object) {
            break;
        }
        QStringList fields;
        // Record fields count from 1 but the list from 0, so field 1 arrives as row[0]. The
        // columns argument must match the SELECT list, because the callbacks index the row without
        // checking its size.
        for (guint field = 1; field <= columns; ++field) {
            fields.append(Field(record.object, field));
        }
        row(fields);
    }
    Msi().queryClose(query.object, nullptr);
    return true;
}

} // namespace

// Cuts the source part after ":" first, then the short name before "|". "APP~1|My App:SRC" becomes
// "APP~1|My App" and then "My App"; a text with neither mark comes back unchanged.
QString MsiPackage::LongName(const QString& text)
{
    const QString target = text.section(QLatin1Char(':'), 0, 0);
    return target.contains(QLatin1Char('|')) ? target.section(QLatin1Char('|'), 1) : target;
}

std::unique_ptr<MsiPackage> MsiPackage::Open(const QString& path, QString* error)
{
    QString reason;
    // The caller's error may be null, so reasons are collected in the local string and passed on
    // only here, with the path in front. The null result converts to an empty unique_ptr.
    auto fail = [&](const QString& why) {
        if (error) {
            *error = QStringLiteral("%1: %2").arg(path, why);
        }
        return nullptr;
    };
    if (!QFileInfo(path).isFile()) {
        return fail(QStringLiteral("no such file"));
    }
    if (!MsiApi::Get(&reason)) {
        return fail(reason);
    }
    ErrorHolder failure;
    GObjectHolder<LibmsiDatabase> database{
        Msi().databaseNew(path.toUtf8().constData(), LIBMSI_DB_FLAGS_READONLY, nullptr, &failure.error)};
    if (!database.object) {
        return fail(failure.Message().isEmpty() ? QStringLiteral("not a package database")
                                                : failure.Message());
    }

    auto package = std::make_unique<MsiPackage>();
    package->path = path;
    // The result decides whether Open goes on. The later calls ignore theirs, and what they leave
    // in reason is not passed on.
    const bool hasProperties = ForEachRow(
        database.object, "SELECT `Property`, `Value` FROM `Property`", 2,
        [&](const QStringList& row) { package->properties.insert(row[0], row[1]); }, &reason);
    if (!hasProperties) {
        return fail(QStringLiteral("the Property table cannot be read (%1)").arg(reason));
    }
    // Packages without these tables install nothing; that is not an error of reading them.
    ForEachRow(
        database.object, "SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`", 3,
        [&](const QStringList& row) {
            package->directories.append({row[0], row[1], row[2]});
        },
        &reason);
    ForEachRow(
        database.object, "SELECT `Component`, `ComponentId`, `Directory_`, `KeyPath` FROM `Component`", 4,
        [&](const QStringList& row) {
            package->components.append({row[0], row[1], row[2], row[3]});
        },
        &reason);
    // The file name is reduced to its long form here, while the Directory rows keep DefaultDir as
    // written. An empty or non-numeric FileSize becomes 0.
    ForEachRow(
        database.object, "SELECT `File`, `Component_`, `FileName`, `FileSize` FROM `File`", 4,
        [&](const QStringList& row) {
            package->files.append({row[0], row[1], LongName(row[2]), row[3].toLongLong()});
        },
        &reason);
    ForEachRow(
        database.object, "SELECT `Feature` FROM `Feature`", 1,
        [&](const QStringList& row) { package->features.append(row[0]); }, &reason);
    // The order comes from the query, since the list keeps only the action names and not their
    // sequence numbers.
    ForEachRow(
        database.object, "SELECT `Action` FROM `InstallExecuteSequence` ORDER BY `Sequence`", 1,
        [&](const QStringList& row) { package->executeActions.append(row[0]); }, &reason);

    GObjectHolder<LibmsiSummaryInfo> summary{Msi().summaryInfoNew(database.object, 0, nullptr)};
    if (summary.object) {
        // Unlike the text of a record, this string belongs to the summary object and must not be
        // freed. It is copied while that object is still held; a null gives an empty package code.
        const gchar* uuid = Msi().summaryInfoGetString(summary.object, LIBMSI_PROPERTY_UUID, nullptr);
        package->packageCode = QString::fromUtf8(uuid);
    }
    return package;
}

} // namespace BramoInstaller::Platform
