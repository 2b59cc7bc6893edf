#include "core/platform/RegistryDatabase.h"

#include "core/log/Log.h"
#include "core/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

namespace BramoInstaller::Platform {

namespace {

constexpr int BusyTimeoutMilliseconds = 10000;

/// One prepared statement, finalized when it goes out of scope.
class Statement
{
public:
    Statement(sqlite3* connection, const char* sql)
    {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
            statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return statement != nullptr; }
    void Bind(int index, qint64 value) { sqlite3_bind_int64(statement, index, value); }
    void Bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    void BindBlob(int index, const QByteArray& data)
    {
        sqlite3_bind_blob(statement, index, data.constData(), data.size(), SQLITE_TRANSIENT);
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return statement ? sqlite3_step(statement) : SQLITE_ERROR; }
    qint64 Integer(int column) const { return sqlite3_column_int64(statement, column); }
    QString Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    QByteArray Blob(int column) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }

private:
    sqlite3_stmt* statement = nullptr;
};

QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

void BindData(Statement& statement, int index, const RegistryValue& value)
{
    switch (value.type) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
        statement.Bind(index, value.data.toString());
        break;
    case RegistryValueType::MultiString:
        statement.Bind(index,
                       QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.data.toStringList()))
                                             .toJson(QJsonDocument::Compact)));
        break;
    case RegistryValueType::DWord:
        statement.Bind(index, static_cast<qint64>(value.data.value<quint32>()));
        break;
    case RegistryValueType::QWord:
        // Stored as the signed 64-bit pattern SQLite holds; read back as the same unsigned number.
        statement.Bind(index, static_cast<qint64>(value.data.value<quint64>()));
        break;
    case RegistryValueType::Binary:
        statement.BindBlob(index, value.data.toByteArray());
        break;
    }
}

RegistryValue ReadData(const Statement& statement, const QString& name, int type)
{
    RegistryValue value{name, static_cast<RegistryValueType>(type), QVariant()};
    switch (value.type) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
        value.data = statement.Text(3);
        break;
    case RegistryValueType::MultiString: {
        QStringList texts;
        for (const QJsonValue& text : QJsonDocument::fromJson(statement.Text(3).toUtf8()).array()) {
            texts.append(text.toString());
        }
        value.data = texts;
        break;
    }
    case RegistryValueType::DWord:
        value.data = QVariant::fromValue(static_cast<quint32>(statement.Integer(3)));
        break;
    case RegistryValueType::QWord:
        value.data = QVariant::fromValue(static_cast<quint64>(statement.Integer(3)));
        break;
    case RegistryValueType::Binary:
        value.data = statement.Blob(3);
        break;
    }
    return value;
}

bool IsKnownType(int type)
{
    switch (static_cast<RegistryValueType>(type)) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
    case RegistryValueType::DWord:
    case RegistryValueType::MultiString:
    case RegistryValueType::QWord:
        return true;
    }
    return false;
}

// Per thread, as each registry call runs on the thread that makes it.
thread_local QString lastFailure;

} // namespace

QString RegistryDatabase::LastFailure()
{
    return lastFailure;
}

RegistryDatabase::RegistryDatabase(const QString& path, Access access) : path(path)
{
    lastFailure.clear();
    Open(access);
    // An empty hive is removed while its remover holds the write lock; a writer that opened the file
    // before and waited for the lock would otherwise write into a file that no longer has a name.
    if (access == Access::Write && connection != nullptr && !QFileInfo::exists(path)) {
        Close();
        Open(access);
    }
}

void RegistryDatabase::Open(Access access)
{
    if (access == Access::Read && !QFileInfo::exists(path)) {
        return;
    }
    if (access == Access::Write && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        lastFailure = QStringLiteral("the folder of %1 cannot be created").arg(path);
        Core::LogError(QStringLiteral("<Registry> Cannot create the folder of %1").arg(path));
        return;
    }
    // A link planted at the hive's name would have the connection write someone else's file, with its
    // journal beside it: such a link is refused. Links among the folders above it are not.
    const int flags =
        (access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(PathWithResolvedFolder(path).toUtf8().constData(), &connection, flags, nullptr) !=
        SQLITE_OK) {
        const bool link =
            connection != nullptr && sqlite3_extended_errcode(connection) == SQLITE_CANTOPEN_SYMLINK;
        if (link) {
            Core::LogError(
                QStringLiteral("<Registry> %1 is a symbolic link: a hive is never opened through a link")
                    .arg(path));
        }
        Report("open");
        if (link) {
            lastFailure =
                QStringLiteral("%1 is a symbolic link: a hive is never opened through a link").arg(path);
        }
        sqlite3_close(connection);
        connection = nullptr;
        return;
    }
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    const bool begun =
        Run("PRAGMA foreign_keys = ON") && Run(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    inTransaction = begun;
    failed = !begun || (access == Access::Write && !CreateSchema());
}

void RegistryDatabase::Close()
{
    if (connection == nullptr) {
        return;
    }
    if (inTransaction) {
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(connection);
    connection = nullptr;
    inTransaction = false;
}

RegistryDatabase::~RegistryDatabase()
{
    Close();
}

bool RegistryDatabase::Commit()
{
    if (connection == nullptr || failed || !inTransaction) {
        return false;
    }
    if (!Run("COMMIT")) {
        return false;
    }
    inTransaction = false;
    return true;
}

bool RegistryDatabase::CreateSchema()
{
    return Run("CREATE TABLE IF NOT EXISTS registry_keys ("
               " id INTEGER PRIMARY KEY,"
               " parent INTEGER REFERENCES registry_keys(id) ON DELETE CASCADE,"
               " name TEXT NOT NULL,"
               " folded TEXT NOT NULL,"
               " UNIQUE (parent, folded))") &&
           Run("INSERT OR IGNORE INTO registry_keys (id, parent, name, folded) VALUES (1, NULL, '', '')") &&
           Run("CREATE TABLE IF NOT EXISTS registry_values ("
               " id INTEGER PRIMARY KEY,"
               " key INTEGER NOT NULL REFERENCES registry_keys(id) ON DELETE CASCADE,"
               " name TEXT NOT NULL,"
               " folded TEXT NOT NULL,"
               " type INTEGER NOT NULL,"
               " data,"
               " UNIQUE (key, folded))");
}

bool RegistryDatabase::Run(const char* sql)
{
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Report(sql);
        return false;
    }
    return true;
}

void RegistryDatabase::Report(const char* operation)
{
    failed = true;
    lastFailure = QStringLiteral("%1 failed on %2: %3")
                      .arg(QString::fromUtf8(operation), path,
                           QString::fromUtf8(connection ? sqlite3_errmsg(connection) : "out of memory"));
    Core::LogError(QStringLiteral("<Registry> ") + lastFailure);
}

std::optional<qint64> RegistryDatabase::FindKey(const QStringList& parts)
{
    qint64 key = RootKey;
    for (const QString& part : parts) {
        Statement find(connection, "SELECT id FROM registry_keys WHERE parent = ?1 AND folded = ?2");
        find.Bind(1, key);
        find.Bind(2, Fold(part));
        const int step = find.Step();
        if (step == SQLITE_DONE) {
            return std::nullopt;
        }
        if (step != SQLITE_ROW) {
            Report("key lookup");
            return std::nullopt;
        }
        key = find.Integer(0);
    }
    return key;
}

std::optional<qint64> RegistryDatabase::EnsureKey(const QStringList& parts)
{
    qint64 key = RootKey;
    for (const QString& part : parts) {
        Statement insert(connection, "INSERT INTO registry_keys (parent, name, folded) VALUES (?1, ?2, ?3)"
                                     " ON CONFLICT (parent, folded) DO NOTHING");
        insert.Bind(1, key);
        insert.Bind(2, part);
        insert.Bind(3, Fold(part));
        if (insert.Step() != SQLITE_DONE) {
            Report("key creation");
            return std::nullopt;
        }
        Statement find(connection, "SELECT id FROM registry_keys WHERE parent = ?1 AND folded = ?2");
        find.Bind(1, key);
        find.Bind(2, Fold(part));
        if (find.Step() != SQLITE_ROW) {
            Report("key creation");
            return std::nullopt;
        }
        key = find.Integer(0);
    }
    return key;
}

std::optional<RegistryValue> RegistryDatabase::FindValue(qint64 key, const QString& name)
{
    Statement find(connection,
                   "SELECT 0, name, type, data FROM registry_values WHERE key = ?1 AND folded = ?2");
    find.Bind(1, key);
    find.Bind(2, Fold(name));
    const int step = find.Step();
    if (step == SQLITE_ROW && IsKnownType(static_cast<int>(find.Integer(2)))) {
        return ReadData(find, find.Text(1), static_cast<int>(find.Integer(2)));
    }
    if (step != SQLITE_DONE && step != SQLITE_ROW) {
        Report("value lookup");
    }
    return std::nullopt;
}

QList<RegistryValue> RegistryDatabase::Values(qint64 key)
{
    QList<RegistryValue> values;
    Statement list(connection, "SELECT 0, name, type, data FROM registry_values WHERE key = ?1 ORDER BY id");
    list.Bind(1, key);
    int step = SQLITE_DONE;
    while ((step = list.Step()) == SQLITE_ROW) {
        // A row of a type this store never writes (edited by hand) is not a value it can answer.
        if (IsKnownType(static_cast<int>(list.Integer(2)))) {
            values.append(ReadData(list, list.Text(1), static_cast<int>(list.Integer(2))));
        }
    }
    if (step != SQLITE_DONE) {
        Report("value listing");
    }
    return values;
}

QStringList RegistryDatabase::SubKeys(qint64 key)
{
    QStringList names;
    Statement list(connection, "SELECT name FROM registry_keys WHERE parent = ?1 ORDER BY id");
    list.Bind(1, key);
    int step = SQLITE_DONE;
    while ((step = list.Step()) == SQLITE_ROW) {
        names.append(list.Text(0));
    }
    if (step != SQLITE_DONE) {
        Report("key listing");
    }
    return names;
}

bool RegistryDatabase::SetValue(qint64 key, const RegistryValue& value)
{
    // A value written again keeps its first spelling and its place in the listing, as on Windows.
    Statement upsert(connection,
                     "INSERT INTO registry_values (key, name, folded, type, data)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    upsert.Bind(1, key);
    upsert.Bind(2, value.name);
    upsert.Bind(3, Fold(value.name));
    upsert.Bind(4, static_cast<qint64>(value.type));
    BindData(upsert, 5, value);
    if (upsert.Step() != SQLITE_DONE) {
        Report("value write");
        return false;
    }
    return true;
}

bool RegistryDatabase::RemoveValue(qint64 key, const QString& name)
{
    Statement remove(connection, "DELETE FROM registry_values WHERE key = ?1 AND folded = ?2");
    remove.Bind(1, key);
    remove.Bind(2, Fold(name));
    if (remove.Step() != SQLITE_DONE) {
        Report("value removal");
        return false;
    }
    return sqlite3_changes(connection) > 0;
}

bool RegistryDatabase::RemoveKey(qint64 key)
{
    Statement remove(connection, "DELETE FROM registry_keys WHERE id = ?1");
    remove.Bind(1, key);
    if (remove.Step() != SQLITE_DONE) {
        Report("key removal");
        return false;
    }
    return true;
}

bool RegistryDatabase::HoldsAnyValue()
{
    Statement any(connection, "SELECT EXISTS (SELECT 1 FROM registry_values)");
    if (any.Step() != SQLITE_ROW) {
        Report("value count");
        return true;
    }
    return any.Integer(0) != 0;
}

} // namespace BramoInstaller::Platform
