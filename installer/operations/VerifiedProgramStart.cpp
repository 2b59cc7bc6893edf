#include "installer/operations/VerifiedProgramStart.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>

namespace BramoInstaller::InstallClient::Operations {

namespace {

constexpr int StartTimeoutMs = 60000;

bool VerifyOpenProgram(const QString& path, QFile& file, const QList<DataModel::CheckSum>& checksums)
{
    if (checksums.isEmpty()) {
        Core::LogError(QStringLiteral("<VerifyFileChecksum>: Cannot verify checksum for '%1': no integrity "
                                      "checkers present in manifest.")
                           .arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Core::LogError(QStringLiteral("<VerifyFileChecksum>: file '%1' does not exist.").arg(path));
        return false;
    }
    return Core::Utils::VerifyOpenFileChecksum(path, file, checksums);
}

} // namespace

bool VerifiedProgramStart::Start(QProcess& process, const QString& path,
                                 const QList<DataModel::CheckSum>& checksums)
{
    QFile file(path);
    if (!VerifyOpenProgram(path, file, checksums)) {
        return false;
    }
    const int descriptor = file.handle();
    // The child executes its inherited copy of the checked descriptor. Qt opens files close-on-exec; the
    // child clears that on its own copy only, so an interpreter started for a script can still read it.
    process.setProgram(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
    process.setChildProcessModifier([descriptor] { ::fcntl(descriptor, F_SETFD, 0); });
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(StartTimeoutMs)) {
        Core::LogError(QStringLiteral("Cannot start '%1': %2").arg(path, process.errorString()));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::InstallClient::Operations
