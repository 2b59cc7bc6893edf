/*
 * Extracts the files of a package in two stages: every cabinet named in the Media table is
 * unpacked into one temporary staging folder, then the wanted files are copied from there to their
 * destinations. ExtractFiles drives the steps, and the helpers report failure through the shared
 * error text and an empty, null or false result. Since copying starts only after the last cabinet
 * is unpacked, an unreadable cabinet leaves the destinations untouched. The error pointer must not
 * be null, because failures are written through it.
 */
#include "core/platform/MsiCabinet.h"

#include "core/platform/GLibHolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace BramoInstaller::Platform {

namespace {

const QString UnknownError = QStringLiteral("unknown error");

/// The cabinet names of the Media table: "#name" for a stream of the package, else a file name.
QStringList Cabinets(LibmsiDatabase* database, QString* error)
{
    ErrorHolder failure;
    GObjectHolder<LibmsiQuery> query{
        Msi().queryNew(database, "SELECT `Cabinet` FROM `Media`", &failure.error)};
    // The order of the test matters: a query that could not be created is not executed.
    if (!query.object || !Msi().queryExecute(query.object, nullptr, &failure.error)) {
        *error = QStringLiteral("the Media table cannot be read: ") + failure.Message(UnknownError);
        return {};
    }
    QStringList cabinets;
    while (true) {
        GObjectHolder<LibmsiRecord> record{Msi().queryFetch(query.object, nullptr)};
        if (!record.object) {
            break;
        }
        // A Media row may name no cabinet; such rows add nothing to the list.
        if (!Msi().recordIsNull(record.object, 1)) {
            gchar* text = Msi().recordGetString(record.object, 1);
            cabinets.append(QString::fromUtf8(text));
            // The record hands out a copy of the text that the caller owns, so it is freed once
            // the QString has been made.
            g_free(text);
        }
    }
    Msi().queryClose(query.object, nullptr);
    return cabinets;
}

/// The stream's bytes; the stream name is bound, never spliced into the query.
GInputStream* OpenStream(LibmsiDatabase* database, const QString& name, QString* error)
{
    ErrorHolder failure;
    GObjectHolder<LibmsiQuery> query{
        Msi().queryNew(database, "SELECT `Data` FROM `_Streams` WHERE `Name` = ?", &failure.error)};
    GObjectHolder<LibmsiRecord> parameters{Msi().recordNew(1)};
    // Record fields count from 1, so field 1 fills the single "?" of the query.
    Msi().recordSetString(parameters.object, 1, name.toUtf8().constData());
    if (!query.object || !Msi().queryExecute(query.object, parameters.object, &failure.error)) {
        *error = QStringLiteral("the cabinet stream %1 cannot be read: %2")
                     .arg(name, failure.Message(UnknownError));
        return nullptr;
    }
    GObjectHolder<LibmsiRecord> record{Msi().queryFetch(query.object, &failure.error)};
    Msi().queryClose(query.object, nullptr);
    // No row means that the package holds no stream of this name, which is reported apart from a
    // query that fails to run.
    if (!record.object) {
        *error = QStringLiteral("the cabinet stream %1 is missing").arg(name);
        return nullptr;
    }
    GInputStream* stream = Msi().recordGetStream(record.object, 1);
    if (!stream) {
        *error = QStringLiteral("the cabinet stream %1 cannot be opened").arg(name);
        return nullptr;
    }
    // gcab seeks in the cabinet: hand it the whole stream in memory.
    GObjectHolder<GInputStream> source{stream};
    GByteArray* bytes = g_byte_array_new();
    guint8 buffer[65536];
    while (true) {
        // Each pass takes at most 64 KiB, and a read may return less. Only 0 marks the end; a
        // negative count is an error, and the bytes gathered so far are dropped.
        const gssize read =
            Msi().inputStreamRead(source.object, buffer, sizeof buffer, nullptr, &failure.error);
        if (read < 0) {
            g_byte_array_unref(bytes);
            *error = QStringLiteral("the cabinet stream %1 cannot be read: %2")
                         .arg(name, failure.Message(UnknownError));
            return nullptr;
        }
        if (read == 0) {
            break;
        }
        g_byte_array_append(bytes, buffer, static_cast<guint>(read));
    }
    // This call consumes the byte array and moves its contents into the GBytes, so the array must
    // not be released again. The memory stream takes its own reference to the data, which is why
    // the local one can be dropped before returning. The caller owns the returned stream.
    GBytes* data = g_byte_array_free_to_bytes(bytes);
    GInputStream* memory = Msi().memoryInputStreamNewFromBytes(data);
    g_bytes_unref(data);
    return memory;
}

// Called by gcab for each file of the cabinet; a false result skips that file and the extraction
// goes on. A name such as "a/b" is skipped, while "a..b" is kept. If targets asks for a skipped
// name, PlaceFiles reports it as not in the cabinets.
gboolean KeepName(GCabFile* file, gpointer)
{
    // Names are taken as the File table's keys, never as paths: a cabinet cannot write outside the folder.
    const QString name = QString::fromUtf8(Msi().cabinetFileGetName(file));
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..") && name != QLatin1String(".");
}

bool ExtractCabinet(GInputStream* stream, const QString& folder, QString* error)
{
    ErrorHolder failure;
    GObjectHolder<GCabCabinet> cabinet{Msi().cabinetNew()};
    if (!Msi().cabinetLoad(cabinet.object, stream, nullptr, &failure.error)) {
        *error = QStringLiteral("the cabinet cannot be read: ") + failure.Message(UnknownError);
        return false;
    }
    GObjectHolder<GFile> target{Msi().fileNewForPath(QFile::encodeName(folder).constData())};
    // The cabinets of a package share the staging folder, so PlaceFiles can look up a key without
    // knowing which cabinet held it.
    if (!Msi().cabinetExtractSimple(cabinet.object, target.object, &KeepName, nullptr, nullptr,
                                    &failure.error)) {
        *error = QStringLiteral("the cabinet cannot be extracted: ") + failure.Message(UnknownError);
        return false;
    }
    return true;
}

bool PlaceFiles(const QString& staging, const QMap<QString, QString>& targets, QString* error)
{
    QStringList written;
    // The map's keys are the names of the staged files, its values the full destination paths.
    // Staged files that the map does not name are left behind and go with the staging folder.
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const QString source = QDir(staging).filePath(it.key());
        bool placed = QFileInfo(source).isFile();
        if (!placed) {
            *error = QStringLiteral("the file %1 is not in the package's cabinets").arg(it.key());
        } else {
            // The result of mkpath is not tested here: if the folder is missing, the copy below
            // fails and reports the destination.
            QDir().mkpath(QFileInfo(it.value()).absolutePath());
            // QFile::copy refuses to overwrite, so an existing file has to go first.
            if (QFileInfo(it.value()).isFile()) {
                QFile::remove(it.value());
            }
            placed = QFile::copy(source, it.value());
            if (!placed) {
                *error = QStringLiteral("the file %1 cannot be written").arg(it.value());
            }
        }
        if (!placed) {
            for (const QString& path : written) {
                QFile::remove(path);
            }
            return false;
        }
        // Listed only after a successful copy, so a rollback removes just the files this call has
        // placed.
        written.append(it.value());
    }
    return true;
}

} // namespace

bool MsiCabinet::ExtractFiles(const QString& packagePath, const QMap<QString, QString>& targets,
                              QString* error)
{
    // Comes before the first use of Msi(), so that a stack that cannot be loaded ends here with
    // its reason in error.
    if (!MsiApi::Get(error)) {
        return false;
    }
    ErrorHolder failure;
    GObjectHolder<LibmsiDatabase> database{Msi().databaseNew(
        QFile::encodeName(packagePath).constData(), LIBMSI_DB_FLAGS_READONLY, nullptr, &failure.error)};
    if (!database.object) {
        *error = QStringLiteral("the package cannot be opened: ") + failure.Message(UnknownError);
        return false;
    }
    const QStringList cabinets = Cabinets(database.object, error);
    // Cabinets returns an empty list both on failure and for a package without cabinets; the error
    // text tells them apart, so error should be empty on entry. With no targets, an empty list is
    // accepted.
    if (cabinets.isEmpty() && !targets.isEmpty()) {
        if (error->isEmpty()) {
            *error = QStringLiteral("the package has no cabinet");
        }
        return false;
    }
    // QTemporaryDir deletes the folder with its contents on every way out of this method.
    QTemporaryDir staging;
    if (!staging.isValid()) {
        *error = QStringLiteral("no staging folder: ") + staging.errorString();
        return false;
    }
    for (const QString& cabinet : cabinets) {
        GObjectHolder<GInputStream> stream;
        // The "#" is only a marker: "#data.cab" is looked up as the stream "data.cab".
        if (cabinet.startsWith(QLatin1Char('#'))) {
            stream.object = OpenStream(database.object, cabinet.mid(1), error);
        } else {
            const QString path = QFileInfo(packagePath).absoluteDir().filePath(cabinet);
            GObjectHolder<GFile> file{Msi().fileNewForPath(QFile::encodeName(path).constData())};
            // GFileInputStream derives from GInputStream, so the cast is valid. A cabinet file is
            // read directly, without the copy in memory that an embedded stream needs.
            stream.object =
                reinterpret_cast<GInputStream*>(Msi().fileRead(file.object, nullptr, &failure.error));
            if (!stream.object) {
                *error = QStringLiteral("the cabinet %1 cannot be opened: %2")
                             .arg(path, failure.Message(UnknownError));
            }
        }
        // A null stream from either branch has already set error, so nothing is added here.
        if (!stream.object || !ExtractCabinet(stream.object, staging.path(), error)) {
            return false;
        }
    }
    return PlaceFiles(staging.path(), targets, error);
}

} // namespace BramoInstaller::Platform
