#include "bootstrapper/ProgramIntegrity.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"

#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

namespace {

struct Recorded
{
    QString path;
    QString sha256;
};

Recorded& Current()
{
    static Recorded recorded;
    return recorded;
}

QString Hash(const QString& path)
{
    try {
        return Core::Utils::CalculateFileHash(path, QCryptographicHash::Sha256);
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("<Bootstrapper> Cannot hash the program file '%1': %2")
                           .arg(path, exception.GetMessage()));
        return QString();
    }
}

} // namespace

bool ProgramIntegrity::Record(const QString& programPath)
{
    const QString path = QFileInfo(programPath).absoluteFilePath();
    Current() = {path, Hash(path)};
    return !Current().sha256.isEmpty();
}

bool ProgramIntegrity::Verify(const QString& programPath)
{
    const QString path = QFileInfo(programPath).absoluteFilePath();
    const Recorded& recorded = Current();
    if (recorded.sha256.isEmpty() || recorded.path != path) {
        return false;
    }
    return Hash(path) == recorded.sha256;
}

} // namespace BramoInstaller::Bootstrapper
