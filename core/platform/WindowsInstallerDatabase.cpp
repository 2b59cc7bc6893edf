// The package, database, view and record calls of the Windows Installer client, over libmsi.
#include "core/platform/GLibHolders.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiHandleTable.h"
#include "core/platform/MsiTextBuffer.h"
#include "core/platform/WindowsInstaller.h"

#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Platform {

namespace {

using Entry = MsiHandleTable::Entry;

// Error numbers of the last-error record, as the installer numbers its database errors.
constexpr int DatabaseOpenError = 2203;
constexpr int QueryCompileError = 2259;
constexpr int QueryExecuteError = 2235;

// Kept per thread, so one thread's failure does not overwrite another's. The list is laid out like
// a record, with the format in field 0, and an empty list means that no error is waiting.
thread_local QStringList lastErrorFields;

MsiHandleTable& Handles()
{
    return MsiHandleTable::Instance();
}

QString ErrorText(GError* error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("unknown failure");
}

// Takes over the caller's reference to a libmsi object, which is dropped when the last shared_ptr
// copy goes. Null is returned early because a shared_ptr built with a custom deleter would call it
// even for a null pointer.
std::shared_ptr<void> Adopt(gpointer object)
{
    if (object == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<void>(object, [](void* held) { Msi().objectUnref(held); });
}

// Answers null on failure and writes the reason to *error, so error must not be null. Msi() is
// used only after MsiApi::Get has succeeded.
std::shared_ptr<void> OpenDatabase(const QString& path, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return nullptr;
    }
    if (!MsiApi::Get(error)) {
        return nullptr;
    }
    GError* failure = nullptr;
    LibmsiDatabase* database =
        Msi().databaseNew(QFile::encodeName(path).constData(), LIBMSI_DB_FLAGS_READONLY, nullptr, &failure);
    if (database == nullptr) {
        *error = QStringLiteral("%1: %2").arg(path, ErrorText(failure));
    }
    // The error is freed only after its message has been copied into *error.
    g_clear_error(&failure);
    return Adopt(database);
}

/// The text of every field of a libmsi record; streams and empty fields give empty text.
QStringList RecordFields(LibmsiRecord* record, const QStringList& columnTypes)
{
    // The empty first entry stands for field 0, so list indexes match libmsi's field numbers,
    // which start at 1.
    QStringList fields{QString()};
    const guint count = Msi().recordGetFieldCount(record);
    for (guint field = 1; field <= count; ++field) {
        // The types list starts at 0, so field 1 uses entry 0. Without types the lookup gives an
        // empty text, and then only null fields are skipped.
        const QString columnType = columnTypes.value(static_cast<int>(field) - 1);
        const QChar type = columnType.isEmpty() ? QChar() : columnType[0].toLower();
        if (Msi().recordIsNull(record, field) || type == QLatin1Char('v') || type == QLatin1Char('o')) {
            fields.append(QString());
            continue;
        }
        // The returned string belongs to the caller, so it is copied into a QString and then
        // freed.
        gchar* text = Msi().recordGetString(record, field);
        fields.append(QString::fromUtf8(text));
        g_free(text);
    }
    return fields;
}

WindowsInstaller::Handle AddRecord(const QStringList& fields)
{
    Entry entry;
    entry.kind = Entry::Kind::Record;
    entry.fields = fields;
    return Handles().Add(std::move(entry));
}

// Reads the whole Property table into a map. A query that cannot be compiled or executed gives an
// empty map, so callers see such a package as one without properties.
QMap<QString, QString> ReadProperties(const std::shared_ptr<void>& database)
{
    QMap<QString, QString> properties;
    GError* failure = nullptr;
    LibmsiQuery* query = Msi().queryNew(static_cast<LibmsiDatabase*>(database.get()),
                                        "SELECT `Property`, `Value` FROM `Property`", &failure);
    if (query != nullptr && Msi().queryExecute(query, nullptr, &failure)) {
        while (LibmsiRecord* record = Msi().queryFetch(query, nullptr)) {
            const QStringList fields = RecordFields(record, {});
            properties.insert(fields.value(1), fields.value(2));
            Msi().objectUnref(record);
        }
        Msi().queryClose(query, nullptr);
    }
    // The query is released here whether or not it executed, and each fetched row is released in
    // the loop above.
    if (query != nullptr) {
        Msi().objectUnref(query);
    }
    g_clear_error(&failure);
    return properties;
}

/// The package database behind a session: its own for a package, the package it was installed from for
/// an installed product.
std::shared_ptr<void> SessionDatabase(const Entry& session)
{
    // A package session carries its own database, which is shared and not reopened. An
    // installed-product session has none, so its package is opened anew on each call, and null
    // comes back if the product is gone or the package cannot be opened.
    if (session.database || session.product.isEmpty()) {
        return session.database;
    }
    const std::optional<InstalledProduct> product = InstalledProducts::Find(session.product);
    QString ignored;
    return product ? OpenDatabase(product->localPackage, &ignored) : nullptr;
}

} // namespace

void WindowsInstaller::SetLastError(int number, const QString& text)
{
    // Field 0 is a format for FormatRecord: number 2203 with the text "a.msi: no such file"
    // becomes "Error 2203. a.msi: no such file".
    lastErrorFields = QStringList{QStringLiteral("Error [1]. [2]"), QString::number(number), text};
}

WindowsInstaller::Handle WindowsInstaller::GetLastErrorRecord()
{
    if (lastErrorFields.isEmpty()) {
        return 0;
    }
    const Handle record = AddRecord(lastErrorFields);
    // Clearing the list makes a second call answer 0 until another error is set. The record
    // already handed out has its own copy, and the caller closes it.
    lastErrorFields.clear();
    return record;
}

quint32 WindowsInstaller::OpenPackageEx(const std::u16string& path, quint32 options, Handle* session)
{
    Q_UNUSED(options); // package signatures are not checked here, so no option changes anything
    if (session == nullptr) {
        return InvalidParameter;
    }
    *session = 0;
    const QString file = FromMsiText(path);
    // Tested here as well as in OpenDatabase so that a missing file gives
    // InstallPackageOpenFailed, while a file that exists but does not open as a database gives
    // InstallPackageInvalid.
    if (!QFileInfo(file).isFile()) {
        SetLastError(DatabaseOpenError, QStringLiteral("%1: no such file").arg(file));
        return InstallPackageOpenFailed;
    }
    QString error;
    Entry entry;
    entry.kind = Entry::Kind::Session;
    entry.database = OpenDatabase(file, &error);
    if (!entry.database) {
        SetLastError(DatabaseOpenError, error);
        return InstallPackageInvalid;
    }
    // The properties are read once, at opening. GetProperty and FormatRecord then answer from this
    // map without another query.
    entry.properties = ReadProperties(entry.database);
    *session = Handles().Add(std::move(entry));
    return Success;
}

quint32 WindowsInstaller::GetProperty(Handle session, const std::u16string& name, char16_t* buffer,
                                      quint32* length)
{
    const std::optional<Entry> entry = Handles().Find(session, Entry::Kind::Session);
    if (!entry) {
        return InvalidHandle;
    }
    const QString property = FromMsiText(name);
    QString value = entry->properties.value(property);
    // A product session has an empty property map, so its value comes from the installed package,
    // which is opened and read on each call. ProductCode can still be answered without that
    // package, from the code the session was opened with.
    if (!entry->product.isEmpty()) {
        const std::shared_ptr<void> database = SessionDatabase(*entry);
        value = database ? ReadProperties(database).value(property) : QString();
        if (property == QLatin1String("ProductCode") && value.isEmpty()) {
            value = entry->product;
        }
    }
    // An unknown property reads as empty text, as an installer session answers it.
    return CopyMsiText(value, buffer, length);
}

WindowsInstaller::Handle WindowsInstaller::GetActiveDatabase(Handle session)
{
    const std::optional<Entry> entry = Handles().Find(session, Entry::Kind::Session);
    if (!entry) {
        return 0;
    }
    // Each call adds a new handle, to be closed separately from the session's. The entry shares
    // ownership of the database, which therefore stays open after the session is closed.
    Entry database;
    database.kind = Entry::Kind::Database;
    database.database = SessionDatabase(*entry);
    return database.database ? Handles().Add(std::move(database)) : 0;
}

quint32 WindowsInstaller::DatabaseOpenView(Handle database, const std::u16string& query, Handle* view)
{
    if (view == nullptr) {
        return InvalidParameter;
    }
    *view = 0;
    const std::optional<Entry> entry = Handles().Find(database, Entry::Kind::Database);
    if (!entry) {
        return InvalidHandle;
    }
    GError* failure = nullptr;
    Entry result;
    result.kind = Entry::Kind::View;
    // The view holds the database too, so closing the database handle does not pull it from under
    // an open view.
    result.database = entry->database;
    result.query = Adopt(Msi().queryNew(static_cast<LibmsiDatabase*>(entry->database.get()),
                                        FromMsiText(query).toUtf8().constData(), &failure));
    if (!result.query) {
        SetLastError(QueryCompileError, ErrorText(failure));
        g_clear_error(&failure);
        return BadQuerySyntax;
    }
    *view = Handles().Add(std::move(result));
    return Success;
}

quint32 WindowsInstaller::ViewExecute(Handle view, Handle parameters)
{
    if (parameters != 0) {
        return InvalidParameter; // queries with parameter markers are not needed here
    }
    const std::optional<Entry> entry = Handles().Find(view, Entry::Kind::View);
    if (!entry) {
        return InvalidHandle;
    }
    auto* query = static_cast<LibmsiQuery*>(entry->query.get());
    GError* failure = nullptr;
    const bool executed = Msi().queryExecute(query, nullptr, &failure);
    QString error = executed ? QString() : ErrorText(failure);
    g_clear_error(&failure);
    QStringList types;
    if (executed) {
        if (LibmsiRecord* info = Msi().queryGetColumnInfo(query, LIBMSI_COL_INFO_TYPES, nullptr)) {
            // RecordFields puts an empty entry at index 0. Dropping it makes entry 0 the type of
            // column 1, as RecordFields expects when ViewFetch passes the types back.
            types = RecordFields(info, {}).mid(1);
            Msi().objectUnref(info);
        }
    } else {
        gchar* column = nullptr;
        Msi().queryGetError(query, &column, nullptr);
        const QString name = QString::fromUtf8(column);
        g_free(column);
        // The message has to be stored before the next line reuses the variable for the name of
        // the failing column, which ViewGetError reports later.
        SetLastError(QueryExecuteError, error);
        error = name;
    }
    // The entry found above is a copy, so the results must be written back through Update. A
    // successful run also clears the error column left by an earlier failure.
    Handles().Update(view, Entry::Kind::View, [&](Entry& held) {
        held.columnTypes = types;
        held.errorColumn = executed ? QString() : error;
    });
    return executed ? Success : FunctionFailed;
}

quint32 WindowsInstaller::ViewFetch(Handle view, Handle* record)
{
    if (record == nullptr) {
        return InvalidParameter;
    }
    *record = 0;
    const std::optional<Entry> entry = Handles().Find(view, Entry::Kind::View);
    if (!entry) {
        return InvalidHandle;
    }
    GError* failure = nullptr;
    // The row position lives in the query object, which the copied entry shares with the table, so
    // each call continues where the last one stopped. The view must have been executed first,
    // which also stores the column types used below.
    LibmsiRecord* row = Msi().queryFetch(static_cast<LibmsiQuery*>(entry->query.get()), &failure);
    g_clear_error(&failure);
    if (row == nullptr) {
        return NoMoreItems;
    }
    *record = AddRecord(RecordFields(row, entry->columnTypes));
    Msi().objectUnref(row);
    return Success;
}

quint32 WindowsInstaller::ViewGetColumnInfo(Handle view, int kind, Handle* record)
{
    if (record == nullptr || (kind != LIBMSI_COL_INFO_NAMES && kind != LIBMSI_COL_INFO_TYPES)) {
        return InvalidParameter;
    }
    *record = 0;
    const std::optional<Entry> entry = Handles().Find(view, Entry::Kind::View);
    if (!entry) {
        return InvalidHandle;
    }
    GError* failure = nullptr;
    LibmsiRecord* info = Msi().queryGetColumnInfo(static_cast<LibmsiQuery*>(entry->query.get()),
                                                  static_cast<LibmsiColInfo>(kind), &failure);
    g_clear_error(&failure);
    if (info == nullptr) {
        return FunctionFailed;
    }
    *record = AddRecord(RecordFields(info, {}));
    Msi().objectUnref(info);
    return Success;
}

int WindowsInstaller::ViewGetError(Handle view, char16_t* buffer, quint32* length)
{
    constexpr int NoError = 0;
    constexpr int FunctionError = -2;
    const std::optional<Entry> entry = Handles().Find(view, Entry::Kind::View);
    const QString column = entry ? entry->errorColumn : QString();
    // The column is copied out in either case, so without an error the buffer receives empty text.
    CopyMsiText(column, buffer, length);
    return column.isEmpty() ? NoError : FunctionError;
}

int WindowsInstaller::RecordGetFieldCount(Handle record)
{
    const std::optional<Entry> entry = Handles().Find(record, Entry::Kind::Record);
    // Field 0 is not counted: a record made with CreateRecord(2) holds three strings and answers
    // 2.
    return entry ? static_cast<int>(entry->fields.size()) - 1 : -1;
}

quint32 WindowsInstaller::RecordGetString(Handle record, quint32 field, char16_t* buffer, quint32* length)
{
    const std::optional<Entry> entry = Handles().Find(record, Entry::Kind::Record);
    if (!entry) {
        return InvalidHandle;
    }
    // A field beyond the last reads as empty, as a null field does.
    return CopyMsiText(entry->fields.value(static_cast<int>(field)), buffer, length);
}

int WindowsInstaller::RecordGetInteger(Handle record, quint32 field)
{
    const std::optional<Entry> entry = Handles().Find(record, Entry::Kind::Record);
    if (!entry) {
        return NullInteger;
    }
    bool number = false;
    // Only a text that is entirely an integer in int range counts: "12" gives 12, while "", "1.5"
    // and a field beyond the last give NullInteger.
    const int value = entry->fields.value(static_cast<int>(field)).toInt(&number);
    return number ? value : NullInteger;
}

} // namespace BramoInstaller::Platform
