/*
 * Sets up an installed Mervik on a temporary machine and drives it there. The constructor makes
 * the trusted root, copies the built files and signs a manifest beside them; a step that fails
 * leaves its reason in error and ready false. Package runs go through StartPackage, which turns
 * the options into a command line and a process, and RunPackage only adds the wait. Owners reads
 * the outcome back from the database.
 */
#include "tests/support/MervikMachine.h"

#include "tests/support/SqliteCli.h"
#include "tests/support/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace BramoInstaller::TestSupport {

// Members initialize in the order the class declares them, so mervik has to stay declared before
// authority and folder, which both take their paths from its machine.
MervikMachine::MervikMachine()
    : authority(mervik.Machine().Path(QStringLiteral("ca"))),
      folder(mervik.Machine().Path(QStringLiteral("program")))
{
    if (!authority.IsValid()) {
        error = QStringLiteral("test CA: ") + authority.GetError();
        return;
    }
    if (!QDir().mkpath(folder) || !authority.InstallRoot(Machine().TrustDirectory())) {
        error = QStringLiteral("cannot prepare the program folder or the trust folder");
        return;
    }
    const QString built = QFileInfo(MervikRun::Program()).path();
    for (const QString& name :
         {QStringLiteral("Mervik"), QStringLiteral("libPelko.so"), QStringLiteral("libPelkoMsi.so"),
          QStringLiteral("libPelkoConditions.so"), QStringLiteral("pm.en_US.qm")}) {
        const QString source = built + QLatin1Char('/') + name;
        // A name missing from the build folder is passed over; an existing file that cannot be
        // copied ends the setup.
        if (QFile::exists(source) && !QFile::copy(source, folder + QLatin1Char('/') + name)) {
            error = QStringLiteral("cannot copy ") + source;
            return;
        }
    }
    ready = WriteManagerManifest(DataFolder());
    if (!ready) {
        error = QStringLiteral("cannot sign the manager manifest: ") + authority.GetError();
    }
}

QString MervikMachine::ManagerManifest() const
{
    return folder + QStringLiteral("/packagemanager.json");
}

QString MervikMachine::DataFolder() const
{
    return mervik.Machine().Path(QStringLiteral("var/lib/mervik"));
}

// Follows DataFolder(), not the last manifest written: after WriteManagerManifest with another
// folder, Owners still reads the database here.
QString MervikMachine::DatabasePath() const
{
    return DataFolder() + QStringLiteral("/cache.db");
}

bool MervikMachine::WriteManagerManifest(const QString& databaseFolder)
{
    // The one arg call fills every %1, so "/data" gives "/data/cache.db" and "/data/packages" for
    // both scopes. The folder goes into the JSON as it stands and must hold no quote or backslash.
    return WriteSignedFile(ManagerManifest(), QStringLiteral(R"({
    "id": "bramo.mervik",
    "version": "3.2.0",
    "type": "packagemanager",
    "logFolderPrefix": "Mervik",
    "dataBaseLocation": {"perMachine": "%1/cache.db", "perUser": "%1/cache.db"},
    "unifiedPackagesCacheLocation": {"perMachine": "%1/packages", "perUser": "%1/packages"}
})")
                                                  .arg(databaseFolder)
                                                  .toUtf8());
}

bool MervikMachine::WriteManagerManifestWithProgram()
{
    QFile program(folder + QStringLiteral("/Mervik"));
    if (!program.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The checksum is of the copy in folder, so a test that alters that copy has to call this
    // again for the manifest to match.
    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(program.readAll(), QCryptographicHash::Sha256).toHex());
    return WriteSignedFile(ManagerManifest(), QStringLiteral(R"({
    "id": "bramo.mervik", "version": "3.2.0", "type": "packagemanager", "logFolderPrefix": "Mervik",
    "payloads": [{"fileName": "Mervik", "sha256": "%1"}],
    "dataBaseLocation": {"perMachine": "%2/cache.db", "perUser": "%2/cache.db"},
    "unifiedPackagesCacheLocation": {"perMachine": "%2/packages", "perUser": "%2/packages"}
})")
                                                  .arg(sha256, DataFolder())
                                                  .toUtf8());
}

ProcessResult MervikMachine::Run(const QStringList& arguments)
{
    return RunProcess(folder + QStringLiteral("/Mervik"), arguments);
}

ProcessResult MervikMachine::RunPackage(const QString& action, const QString& packageManifest,
                                        const PackageRunOptions& options)
{
    const std::unique_ptr<QProcess> process = StartPackage(action, packageManifest, options);
    return WaitForProcess(*process);
}

std::unique_ptr<QProcess> MervikMachine::StartPackage(const QString& action, const QString& packageManifest,
                                                      const PackageRunOptions& options)
{
    QStringList arguments{QStringLiteral("--action"),
                          action,
                          QStringLiteral("--product-id"),
                          options.productId,
                          QStringLiteral("--product-ver"),
                          options.productVersion,
                          QStringLiteral("--component-manifest"),
                          packageManifest,
                          QStringLiteral("--install-dir"),
                          options.installDirAsGiven ? options.installDir
                                                    : mervik.Machine().Path(options.installDir),
                          QStringLiteral("--install-dir-id"),
                          options.installDirId,
                          QStringLiteral("--package-id"),
                          options.packageId,
                          QStringLiteral("--package-ver"),
                          options.packageVersion};
    arguments += options.extraArguments;
    QString program = folder + QStringLiteral("/Mervik");
    if (!options.launcher.isEmpty()) {
        // The launcher becomes the program and Mervik moves into its arguments: {"prlimit",
        // "--fsize=4096", "--"} starts prlimit with "--fsize=4096", "--", the path of Mervik, then
        // "--action" and the rest. The arguments must be joined before program is overwritten.
        arguments = options.launcher.mid(1) + QStringList{program} + arguments;
        program = options.launcher.first();
    }
    auto process = std::make_unique<QProcess>();
    if (!options.runtimeFolder.isEmpty()) {
        QDir().mkpath(options.runtimeFolder);
        // setProcessEnvironment replaces the whole inherited environment, so the variable is added
        // to a copy of the current one; otherwise the run would lose PATH and the rest.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), options.runtimeFolder);
        process->setProcessEnvironment(environment);
    }
    if (!options.workingFolder.isEmpty()) {
        process->setWorkingDirectory(options.workingFolder);
    }
    // A program that cannot start is not reported here. The caller owns the process and must keep
    // it until it has ended, since destroying a running QProcess kills it.
    process->start(program, arguments);
    return process;
}

bool MervikMachine::Sign(const QString& file)
{
    return authority.Sign(file, file + QStringLiteral(".sig"));
}

bool MervikMachine::WriteSignedFile(const QString& file, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(file).path());
    WriteFile(file, content);
    return Sign(file);
}

QStringList MervikMachine::Owners() const
{
    // Both columns of component_owner point into component, hence the two joins: c is the package,
    // p the product. A row lacking either record drops out, and without ORDER BY the order of the
    // rows is not fixed.
    return RunSqlite(
        DatabasePath(),
        QStringLiteral("SELECT c.id, p.id FROM component_owner o JOIN component c ON c.record_id = "
                       "o.component JOIN component p ON p.record_id = o.product;"));
}

} // namespace BramoInstaller::TestSupport
