#include "installer/frontend/StartupChecks.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"
#include "installer/frontend/InstallerLogPolicy.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

// A busy machine can take seconds to start a window program and reach the display; only a probe that
// hangs is given up, so that a slow start is never taken for a missing screen.
constexpr int ProbeStartMs = 10000;
constexpr int ProbeFinishMs = 20000;

const QString IntegrityError =
    QStringLiteral("Installer is missing or corrupted.\nFailed to validate integrity of installer executable "
                   "file %1, checksum is incorrect or file is missing.");

// The libraries that may lie beside the installer: Qt's, the usage-data library, the C++ runtime and the
// engine itself (that one in its exact spelling).
bool IsAllowedLibrary(const QString& name)
{
    if (name.startsWith(QStringLiteral("libQt6"), Qt::CaseInsensitive) ||
        name.startsWith(QStringLiteral("Qt6"), Qt::CaseInsensitive)) {
        return true;
    }
    for (const QString& allowed :
         {QStringLiteral("libqarv.so"), QStringLiteral("libstdc++.so.6"), QStringLiteral("libgcc_s.so.1")}) {
        if (name.compare(allowed, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return name == QStringLiteral("libTavrin.so");
}

// Runs the installer executable with the probe option and the current log folder, so the child's log lies
// beside the parent's.
bool RunProbe(const QString& executable, const QList<DataModel::CheckSum>& checksums, const QString& option,
              const QString& integrityName)
{
    const QString program = QFileInfo(executable).absoluteFilePath();
    // The probe runs the program file itself: only once the signed manifest vouches for its bytes.
    if (!Core::Utils::VerifyRequiredFileChecksum(program, checksums)) {
        Core::LogError(IntegrityError.arg(integrityName.isEmpty() ? program : integrityName));
        return false;
    }
    const QStringList arguments = {QStringLiteral("--") + option,
                                   QStringLiteral("--") + Core::CommandLine::OptionNames::LogDir,
                                   InstallerLogFolder()};
    return Core::Utils::ProbeProcessSucceeds(program, arguments, ProbeStartMs, ProbeFinishMs);
}

} // namespace

QString RunningProgramFolder()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

bool AreMaliciousLibrariesFound(int* argc, char** argv)
{
    if (argc == nullptr || *argc == 0 || argv == nullptr || argv[0] == nullptr) {
        Core::LogError(QStringLiteral("AreMaliciousLibrariesFound: Empty input parameters"));
        return true;
    }
    const QString folder = RunningProgramFolder();
    const QStringList libraries = QDir(folder).entryList({QStringLiteral("*.so"), QStringLiteral("*.so.*")},
                                                         QDir::Files, QDir::Unsorted);
    bool found = false;
    for (const QString& name : libraries) {
        if (!IsAllowedLibrary(name)) {
            Core::LogWarning(
                QStringLiteral("AreMaliciousLibrariesFound: Found a suspicious library %1 in '%2'")
                    .arg(name, folder));
            found = true;
        }
    }
    return found;
}

bool GuiModeIsAvailable(const QString& executable, const QList<DataModel::CheckSum>& checksums)
{
    const bool available =
        RunProbe(executable, checksums, Core::CommandLine::OptionNames::DetectDisplay, QString());
    Core::LogInfo(available ? QStringLiteral("GuiModeIsAvailable: Gui mode is available")
                            : QStringLiteral("GuiModeIsAvailable: Gui mode is not available"));
    return available;
}

bool HardwareAccelerationIsAvailable(int* argc, char** argv, const QString& executable,
                                     const QList<DataModel::CheckSum>& checksums)
{
    if (AreMaliciousLibrariesFound(argc, argv)) {
        Core::LogInfo(
            QStringLiteral("HardwareAccelerationIsAvailable: Hardware acceleration check has been skipped"));
        return false;
    }
    const bool available = RunProbe(executable, checksums, Core::CommandLine::OptionNames::DetectOpenGL,
                                    QString::fromUtf8(argv[0]));
    Core::LogInfo(
        available
            ? QStringLiteral("HardwareAccelerationIsAvailable: Hardware acceleration is available")
            : QStringLiteral("HardwareAccelerationIsAvailable: Hardware acceleration is not available"));
    return available;
}

} // namespace BramoInstaller::InstallClient
