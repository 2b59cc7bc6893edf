#include "core/commandline/ProxyHandOverFile.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/log/Log.h"
#include "core/platform/Role.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>

namespace BramoInstaller::Core::CommandLine {

namespace {

const QString Tag = QStringLiteral("<ProxyHandOverFile> ");
constexpr qint64 MaximumSize = 64 * 1024;

constexpr QFileDevice::Permissions OthersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

// The user whose file a parent's hand-over is: the elevated child's invoking user, else the process's own.
QString ExpectedOwner()
{
    const QString invoking = Platform::Role::InvokingUserName();
    return invoking.isEmpty() ? Platform::Role::CurrentUserName() : invoking;
}

// Why the file cannot be a parent's hand-over; empty when it can.
QString Refusal(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute()) {
        return QStringLiteral("the path is not absolute");
    }
    if (file.isSymLink() || !file.isFile()) {
        return QStringLiteral("not a plain file");
    }
    const QString owner = ExpectedOwner();
    if (owner.isEmpty() || file.owner() != owner) {
        return QStringLiteral("not owned by %1").arg(owner);
    }
    if ((file.permissions() & OthersAccess) != 0 || file.size() > MaximumSize) {
        return QStringLiteral("open to others or too large");
    }
    const QFileInfo folder(file.absolutePath());
    if (folder.isSymLink() || folder.owner() != owner ||
        (folder.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0) {
        return QStringLiteral("its folder is not the user's own");
    }
    return QString();
}

QString ReadAndDelete(const QString& path)
{
    const QString refusal = Refusal(path);
    if (!refusal.isEmpty()) {
        LogWarning(Tag + QStringLiteral("The proxy file '%1' is refused: %2").arg(path, refusal));
        return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogWarning(Tag + QStringLiteral("The proxy file '%1' cannot be read").arg(path));
        return QString();
    }
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    if (!QFile::remove(path)) {
        LogWarning(Tag + QStringLiteral("The proxy file '%1' cannot be deleted").arg(path));
    }
    LogInfo(Tag + QStringLiteral("The proxy is taken from '%1'").arg(path));
    return text;
}

} // namespace

ProxyHandOverFile::ProxyHandOverFile(const QString& proxy)
{
    if (proxy.isEmpty()) {
        return;
    }
    // QTemporaryDir makes the folder with mode 0700 below the user's TMPDIR.
    folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("bramo-proxy-XXXXXX")));
    if (!folder->isValid()) {
        LogWarning(Tag + QStringLiteral("No folder for the proxy file: %1").arg(folder->errorString()));
        return;
    }
    const QString candidate = folder->filePath(QStringLiteral("proxy"));
    QFile file(candidate);
    // The permissions are set before a byte is written, so no one else can ever read the text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(proxy.toUtf8()) < 0 || !file.flush()) {
        LogWarning(Tag + QStringLiteral("The proxy file '%1' cannot be written").arg(candidate));
        file.close();
        QFile::remove(candidate);
        return;
    }
    path = candidate;
}

ProxyHandOverFile::~ProxyHandOverFile() = default;

QStringList ProxyHandOverFile::Arguments() const
{
    if (path.isEmpty()) {
        return {};
    }
    return {QStringLiteral("--") + OptionNames::ProxyFile, path};
}

QString ProxyHandOverFile::Take(const QString& path)
{
    // A process may parse its command line more than once; the first parse deletes the file.
    static QMutex mutex;
    static QHash<QString, QString> taken;
    const QMutexLocker lock(&mutex);
    const auto found = taken.constFind(path);
    if (found != taken.constEnd()) {
        return found.value();
    }
    const QString text = ReadAndDelete(path);
    taken.insert(path, text);
    return text;
}

} // namespace BramoInstaller::Core::CommandLine
