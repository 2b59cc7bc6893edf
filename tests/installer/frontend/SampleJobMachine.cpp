/*
 * Builds signed sample repositories with the project's shell scripts and runs the installer on
 * them, all inside one work folder. A test either lets the job script do everything through Job,
 * or prepares the parts itself and starts the installed program. The preparations build on each
 * other: repository, then installed units, then a loopback server with a package folder that holds
 * manifests alone. Settings reach the child processes through environment variables held by a
 * scoped object, which therefore has to exist when a child starts. Several preparation methods
 * return an error text, empty on success, while those that return a path or arguments use empty
 * for failure.
 */
#include "tests/installer/frontend/SampleJobMachine.h"

#include "tests/support/NewestLog.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

namespace {

// Ends with a slash, so a script name is appended as it is.
const QString Script = QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../scripts/");

// Rewriting a file changes its bytes, so a digest or signature taken earlier no longer fits;
// callers renew those afterwards.
void WriteObject(const QString& path, const QJsonObject& object)
{
    WriteFile(path, QJsonDocument(object).toJson());
}

// Payload entries with the size (where they give one) and the digest of the files they name.
QJsonArray Resummed(QJsonArray payloads, const QString& productFolder)
{
    // The array is a copy, so the caller has to put the returned one back into its object. File
    // names are taken relative to the product folder.
    for (int i = 0; i < payloads.size(); ++i) {
        QJsonObject payload = payloads.at(i).toObject();
        const QString file =
            productFolder + QLatin1Char('/') + payload.value(QStringLiteral("fileName")).toString();
        // The size is renewed only where an entry had one, so no entry gains a field; the digest
        // is written in any case.
        if (payload.contains(QStringLiteral("size"))) {
            payload.insert(QStringLiteral("size"), QFileInfo(file).size());
        }
        payload.insert(QStringLiteral("sha256"), Sha256HexOfFile(file));
        payloads.replace(i, payload);
    }
    return payloads;
}

} // namespace

ProcessResult SampleJobMachine::Job(const QString& action)
{
    ScopedEnvironment environment;
    environment.Set("BRAMO_MAIN_JOB_DIR", QFile::encodeName(work.path()));
    environment.Set("BRAMO_MAIN_JOB_BIN", BRAMO_PROGRAM_DIR);
    // A version set in the environment of the test run would otherwise reach the script.
    environment.Unset("BRAMO_SAMPLE_VERSION");
    return RunProcess(QStringLiteral("bash"), {Script + QStringLiteral("run-main-job.sh"), action});
}

// A failed ASSERT leaves only this method, not the test that called it. Callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop there too.
void SampleJobMachine::InstallSample()
{
    ASSERT_TRUE(IsValid());
    const ProcessResult shipped = Job(QStringLiteral("install"));
    ASSERT_EQ(shipped.exitCode, 0) << shipped.standardOutput.toStdString();
}

// Each version gets a repository folder of its own, so 2.0 goes to repo-2.0 and the first one in
// repo stays untouched. If the script fails, its result is returned in place of the installer's,
// and the output tells which of the two it was.
ProcessResult SampleJobMachine::InstallVersion(const QString& version, const QStringList& moreArguments)
{
    const QString repository = Work(QStringLiteral("repo-") + version);
    {
        // The block ends the script's settings before Installer sets up its own environment. The
        // CA folder is the one of the first repository, so the versions share it.
        ScopedEnvironment environment;
        environment.Set("BRAMO_SAMPLE_CA_DIR", QFile::encodeName(Work(QStringLiteral("repo/ca"))));
        environment.Set("BRAMO_SAMPLE_VERSION", version.toUtf8());
        const ProcessResult made =
            RunProcess(QStringLiteral("bash"), {Script + QStringLiteral("make-sample-repo.sh"), repository});
        if (made.exitCode != 0) {
            return made;
        }
    }
    return Installer(QStringList{QStringLiteral("--silent"), QStringLiteral("--action"),
                                 QStringLiteral("install"), QStringLiteral("--eula"),
                                 QStringLiteral("accept"), QStringLiteral("--package-path"),
                                 repository + QStringLiteral("/product"), QStringLiteral("--product-id"),
                                 QStringLiteral("bramo.sample"), QStringLiteral("--product-ver"), version,
                                 QStringLiteral("--product-lang"), QStringLiteral("en-us")} +
                     moreArguments);
}

QString SampleJobMachine::PrepareDirectInstall(const QString& sampleUrl)
{
    const QString prepared = PrepareRepository(sampleUrl);
    if (!prepared.isEmpty()) {
        return prepared;
    }
    const QString repository = Work(QStringLiteral("repo"));
    // The folders are made first because cp needs them to exist. The trailing /. copies what is in
    // a unit's folder, hidden files included, and not the folder itself, so the program ends up
    // directly in opt/bramo-installer, where StartInstaller looks for it.
    return RunSteps({
        {QStringLiteral("mkdir"), QStringLiteral("-p"), Path(QStringLiteral("opt/bramo-installer")),
         Path(QStringLiteral("opt/mervik"))},
        {QStringLiteral("cp"), QStringLiteral("-a"), repository + QStringLiteral("/units/installer/."),
         Path(QStringLiteral("opt/bramo-installer/"))},
        {QStringLiteral("cp"), QStringLiteral("-a"), repository + QStringLiteral("/units/mervik/."),
         Path(QStringLiteral("opt/mervik/"))},
    });
}

QString SampleJobMachine::PrepareRepository(const QString& sampleUrl)
{
    const QString repository = Work(QStringLiteral("repo"));
    const QString root = Work(QStringLiteral("root"));
    for (const QString& folder : {Path(QStringLiteral("var/lib/mervik")), Work(QStringLiteral("tmp")),
                                  Work(QStringLiteral("home"))}) {
        if (!QDir().mkpath(folder)) {
            return QStringLiteral("cannot make ") + folder;
        }
    }
    // This becomes XDG_RUNTIME_DIR, which by its specification must be open to its owner alone.
    // mkpath would leave the mode to the umask, so it is set explicitly.
    const QString runtime = Work(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return QStringLiteral("cannot make ") + runtime;
    }
    ScopedEnvironment environment;
    // Without a URL the variable is removed, not set to empty, so one from the surrounding
    // environment cannot end up in the sample either.
    if (sampleUrl.isEmpty()) {
        environment.Unset("BRAMO_SAMPLE_URL");
    } else {
        environment.Set("BRAMO_SAMPLE_URL", sampleUrl.toUtf8());
    }
    environment.Unset("BRAMO_SAMPLE_VERSION");
    environment.Unset("BRAMO_SAMPLE_CA_DIR");
    // The second call works on the repository the first one makes, so the order matters; RunSteps
    // does not reach it if the first fails.
    return RunSteps({
        {QStringLiteral("bash"), Script + QStringLiteral("make-sample-repo.sh"), repository, root},
        {QStringLiteral("bash"), Script + QStringLiteral("make-sample-repo.sh"),
         QStringLiteral("bootstrapper"), repository, QStringLiteral(BRAMO_PROGRAM_DIR), root},
    });
}

// Stops at the first step with a nonzero exit code and returns its command line with its output. A
// step is a program followed by its arguments, so it must not be empty. No shell is involved, and
// paths need no quoting.
QString SampleJobMachine::RunSteps(const QList<QStringList>& steps)
{
    for (const QStringList& step : steps) {
        const ProcessResult result = RunProcess(step.first(), step.mid(1));
        if (result.exitCode != 0) {
            return step.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") +
                   QString::fromUtf8(result.standardOutput + result.standardError);
        }
    }
    return QString();
}

// Failures are recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The method goes on after one, so the identity returned may be empty and the test has
// already failed.
LoopbackHttpServer::TlsIdentity SampleJobMachine::DemoServerIdentity()
{
    LoopbackHttpServer::TlsIdentity identity;
    const QString folder = Work(QStringLiteral("tls"));
    // PrepareServedRun needs the certificate before the repository is built, so the folder may not
    // exist yet.
    EXPECT_TRUE(QDir().mkpath(Work(QStringLiteral("repo"))));
    ScopedEnvironment environment;
    environment.Unset("BRAMO_SAMPLE_CA_DIR");
    const ProcessResult made = RunProcess(
        QStringLiteral("bash"), {Script + QStringLiteral("make-sample-repo.sh"),
                                 QStringLiteral("server-certificate"), Work(QStringLiteral("repo")), folder});
    EXPECT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    identity.certificateChain = QSslCertificate::fromPath(folder + QStringLiteral("/server.pem"));
    QFile key(folder + QStringLiteral("/server.key"));
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    // The algorithm has to match the key file. A key of another kind gives a null key, which the
    // next check reports.
    identity.key = QSslKey(key.readAll(), QSsl::Rsa);
    EXPECT_FALSE(identity.certificateChain.isEmpty() || identity.key.isNull());
    return identity;
}

// The server gets the bytes as they are now, not the paths, so the product must be finished before
// this is called; a later edit in the folder is not served.
void SampleJobMachine::ServeProduct(LoopbackHttpServer& server) const
{
    const QString folder = Work(QStringLiteral("repo/product"));
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            // Cuts the folder and its slash off the path: the file content.json in repo/product is
            // served as /product/content.json, and files in subfolders keep their relative path.
            server.AddFile(QStringLiteral("/product/") + it.filePath().mid(folder.size() + 1),
                           file.readAll());
        }
    }
}

// Maps component ids to condition expressions. The files refer to each other by digest, so the
// work goes from the inside out: component manifest, its entry in content.json, then the package
// manifest. In another order a digest would be taken of a file that still changes. On an error the
// manifests handled so far are already rewritten while content.json is not, so the repository is
// not to be used after a non-empty return.
QString SampleJobMachine::SetInstallConditions(const QMap<QString, QString>& expressions)
{
    const QString product = Work(QStringLiteral("repo/product"));
    const QString contentPath = product + QStringLiteral("/content.json");
    QJsonObject content = ReadJsonFile(contentPath);
    QJsonArray entries = content.value(QStringLiteral("packages")).toArray();
    for (auto it = expressions.cbegin(); it != expressions.cend(); ++it) {
        const QJsonObject condition{{"expression", it.value()}};
        // The id serves both as the folder name here and as the id searched for in content.json.
        const QString manifestPath = product + QLatin1Char('/') + it.key() + QStringLiteral("/manifest.json");
        QJsonObject manifest = ReadJsonFile(manifestPath);
        if (manifest.isEmpty()) {
            return QStringLiteral("no manifest of ") + it.key();
        }
        manifest.insert(QStringLiteral("installCondition"), condition);
        WriteObject(manifestPath, manifest);
        // Signing comes before the entry's payloads are summed, so that the digests are taken of
        // the files in their final state.
        if (!Sign(manifestPath)) {
            return QStringLiteral("cannot sign ") + manifestPath;
        }
        bool found = false;
        // Does not stop at the first match, so several entries with the same id all get the
        // condition.
        for (int i = 0; i < entries.size(); ++i) {
            QJsonObject entry = entries.at(i).toObject();
            if (entry.value(QStringLiteral("id")).toString() == it.key()) {
                entry.insert(QStringLiteral("installCondition"), condition);
                entry.insert(QStringLiteral("payloads"),
                             Resummed(entry.value(QStringLiteral("payloads")).toArray(), product));
                entries.replace(i, entry);
                found = true;
            }
        }
        if (!found) {
            return QStringLiteral("no entry of ") + it.key();
        }
    }
    content.insert(QStringLiteral("packages"), entries);
    WriteObject(contentPath, content);
    const QString packagePath = product + QStringLiteral("/packagemanifest.json");
    QJsonObject package = ReadJsonFile(packagePath);
    QJsonArray includes = package.value(QStringLiteral("includes")).toArray();
    for (int i = 0; i < includes.size(); ++i) {
        QJsonObject include = includes.at(i).toObject();
        // Only includes of this type are summed again, since content.json has just been rewritten;
        // the others keep their values.
        if (include.value(QStringLiteral("type")).toString() == QStringLiteral("contentmanifest")) {
            include.insert(QStringLiteral("payloads"),
                           Resummed(include.value(QStringLiteral("payloads")).toArray(), product));
            includes.replace(i, include);
        }
    }
    package.insert(QStringLiteral("includes"), includes);
    WriteObject(packagePath, package);
    // The package manifest is signed last, once the digests in it are final.
    return Sign(packagePath) ? QString() : QStringLiteral("cannot sign ") + packagePath;
}

// PrepareServedRun finds the package folder as the argument after --package-path and replaces it,
// so the two must stay separate and next to each other.
QStringList SampleJobMachine::DirectInstallArguments() const
{
    return {QStringLiteral("--silent"),
            QStringLiteral("--eula"),
            QStringLiteral("accept"),
            QStringLiteral("--action"),
            QStringLiteral("install"),
            QStringLiteral("--package-path"),
            Work(QStringLiteral("repo/product")),
            QStringLiteral("--product-id"),
            QStringLiteral("bramo.sample"),
            QStringLiteral("--product-ver"),
            QStringLiteral("1.0"),
            QStringLiteral("--product-lang"),
            QStringLiteral("en-us")};
}

// Unlike the install arguments these carry no --eula pair, and both folders come from the caller.
QStringList SampleJobMachine::DownloadOnlyArguments(const QString& packageFolder,
                                                    const QString& downloadFolder)
{
    return {QStringLiteral("--silent"),
            QStringLiteral("--action"),
            QStringLiteral("downloadonly"),
            QStringLiteral("--package-path"),
            packageFolder,
            QStringLiteral("--product-id"),
            QStringLiteral("bramo.sample"),
            QStringLiteral("--product-ver"),
            QStringLiteral("1.0"),
            QStringLiteral("--product-lang"),
            QStringLiteral("en-us"),
            QStringLiteral("--download-dir"),
            downloadFolder};
}

ProcessResult SampleJobMachine::Installer(const QStringList& arguments, bool online)
{
    return Program(InstallerProgram(), arguments, online);
}

// RunProcess returns with the exit code, so the environment object outlives the child.
ProcessResult SampleJobMachine::Program(const QString& program, const QStringList& arguments, bool online)
{
    ScopedEnvironment environment;
    SetInstallerEnvironment(environment, online);
    return RunProcess(program, arguments);
}

// Returns without waiting for the installer to end. The caller owns the process and has to wait
// for it.
void SampleJobMachine::StartInstaller(QProcess& process, const QStringList& arguments, bool online)
{
    // The child takes the environment as it stands when it starts.
    ScopedEnvironment environment;
    SetInstallerEnvironment(environment, online);
    process.start(Path(QStringLiteral("opt/bramo-installer/installer")), arguments);
}

// With a group of its own the program can be signalled together with the children that stay in the
// group, without the signal reaching the test process.
void SampleJobMachine::StartProgramInOwnGroup(QProcess& process, const QString& program,
                                              const QStringList& arguments, bool online)
{
    ScopedEnvironment environment;
    SetInstallerEnvironment(environment, online);
    StartInOwnProcessGroup(process, program, arguments);
}

// Returns the path of the bootstrapper program, or an empty string after recording a failure. The
// manifest-only folder made on the way is not passed on, as the bootstrapper brings a packages
// folder of its own.
QString SampleJobMachine::PrepareServedBootstrapperRun(LoopbackHttpServer& server)
{
    QString package;
    const QString prepared = PrepareServedInstall(server, package);
    if (!prepared.isEmpty()) {
        ADD_FAILURE() << prepared.toStdString();
        return QString();
    }
    const QString folder = Work(QStringLiteral("repo/bootstrapper"));
    const QDir packages(folder + QStringLiteral("/packages"));
    // These names include versions, so a version changed in the script that lays out the folder
    // has to be changed here as well.
    const QStringList kept = {QStringLiteral("bramo.installer,v=1.0.0"),
                              QStringLiteral("bramo.mervik,v=1.0.0"), QStringLiteral("packagemanifest.json"),
                              QStringLiteral("packagemanifest.json.sig")};
    // The listing is complete before the first removal, so deleting entries does not disturb the
    // loop.
    for (const QFileInfo& entry : packages.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (kept.contains(entry.fileName())) {
            continue;
        }
        const bool removed =
            entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        if (!removed) {
            ADD_FAILURE() << "cannot remove " << entry.filePath().toStdString();
            return QString();
        }
    }
    // After the loop nothing but kept names can be listed, so a different count means one of them
    // was not there: three entries instead of four, for example, if a signature is missing.
    if (packages.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != kept.size()) {
        ADD_FAILURE() << "the bootstrapper's packages folder is not laid out as expected";
        return QString();
    }
    return folder + QStringLiteral("/bootstrapper");
}

// The caller passes its own scoped object, so the settings last as long as the caller keeps it.
void SampleJobMachine::SetInstallerEnvironment(ScopedEnvironment& environment, bool online) const
{
    // The environment the job's script gives the installer.
    environment.Set("BRAMO_SYSTEM_ROOT", QFile::encodeName(Work(QStringLiteral("root"))));
    // LatestLog searches this same folder, so the two have to name the same place.
    environment.Set("TMPDIR", QFile::encodeName(Work(QStringLiteral("tmp"))));
    environment.Set("XDG_RUNTIME_DIR", QFile::encodeName(Work(QStringLiteral("runtime"))));
    environment.Set("XDG_DATA_HOME", QFile::encodeName(Work(QStringLiteral("home/data"))));
    environment.Set("XDG_CONFIG_HOME", QFile::encodeName(Work(QStringLiteral("home/config"))));
    environment.Set("XDG_CACHE_HOME", QFile::encodeName(Work(QStringLiteral("home/cache"))));
    // Taken from the session that runs the tests, a proxy could divert the loopback downloads, and
    // a display or trust folder would make the outcome depend on that session.
    for (const char* name :
         {"BRAMO_TRUST_DIR", "BRAMO_PROXY", "http_proxy", "https_proxy", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.Unset(name);
    }
    if (online) {
        // Downloads reach the loopback server only; nothing else is sent anywhere.
        environment.Unset("BRAMO_SUPPRESS_INTERNET_CONNECTION");
        environment.Set("BRAMO_STATISTICS_DISABLE", "1");
    } else {
        environment.Set("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1");
    }
}

// Signs with the repository in repo, which therefore has to be made first. The signature fits the
// file as it is at this moment, so a later edit needs another call.
bool SampleJobMachine::Sign(const QString& file)
{
    return RunProcess(QStringLiteral("bash"), {Script + QStringLiteral("make-sample-repo.sh"),
                                               QStringLiteral("sign"), Work(QStringLiteral("repo")), file})
               .exitCode == 0;
}

ProcessResult SampleJobMachine::InstallOtherProduct()
{
    const QString package = MakeOtherProduct(QStringLiteral("other-repo"));
    if (package.isEmpty()) {
        // A failed preparation is reported as a run with exit code 1, so a caller that checks the
        // exit code needs no second check.
        return ProcessResult{1, "the second product's repository could not be made", {}};
    }
    return InstallOther(package);
}

// Derives a second product by running a copy of the sample's script in which sed has replaced the
// names. Returns the product folder, or an empty string if either the renaming or the script
// fails.
QString SampleJobMachine::MakeOtherProduct(const QString& name, const QString& productUrl,
                                           const QString& installDir, const QStringList& sampleEdits)
{
    // The sample's script, renamed, beside the samples it packs.
    const QString folder = Work(name + QStringLiteral("-source"));
    const QString script = folder + QStringLiteral("/scripts/make-sample-repo.sh");
    QDir().mkpath(folder + QStringLiteral("/scripts"));
    QFile::link(QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../samples"), folder + QStringLiteral("/samples"));
    QStringList expressions;
    // sed applies its expressions in order, and these come first. The edits are therefore written
    // against the sample's original names, and names they bring in are renamed afterwards.
    for (const QString& edit : sampleEdits) {
        expressions << QStringLiteral("-e") << edit;
    }
    if (!installDir.isEmpty()) {
        // Has to come before the renaming below, which would turn bramo-sample into bramo-other
        // and leave this pattern without a match. The prefix [SystemDrive] is replaced too, so
        // installDir has to bring its own if it wants one. With | as the delimiter the path may
        // contain slashes, but not a |.
        expressions << QStringLiteral("-e")
                    << QStringLiteral("s|\\[SystemDrive\\]/opt/bramo-sample|%1|g").arg(installDir);
    }
    // The escaped dot matters: a bare one matches any character, so bramo-sample would become
    // bramo.other here and the next expression would find nothing.
    expressions << QStringLiteral("-e") << QStringLiteral("s/bramo\\.sample/bramo.other/g")
                << QStringLiteral("-e") << QStringLiteral("s/bramo-sample/bramo-other/g")
                << QStringLiteral("-e") << QStringLiteral("s/BramoSample/BramoOther/g")
                << QStringLiteral("-e") << QStringLiteral("s/Bramo Sample/Bramo Other/g");
    // A shell is needed for the redirection. The word after the command becomes $0 and the script
    // path $1, which is stored in out and shifted away; what is left, the expressions and the
    // original script, goes to sed. Passed as arguments, they need no quoting.
    const ProcessResult renamed = RunProcess(
        QStringLiteral("sh"),
        QStringList{QStringLiteral("-c"), QStringLiteral("out=\"$1\"; shift; sed \"$@\" > \"$out\""),
                    QStringLiteral("sh"), script} +
            expressions + QStringList{Script + QStringLiteral("make-sample-repo.sh")});
    if (renamed.exitCode != 0) {
        return QString();
    }
    ScopedEnvironment environment;
    environment.Set("BRAMO_SAMPLE_CA_DIR", QFile::encodeName(Work(QStringLiteral("repo/ca"))));
    // OtherInstallArguments asks for this same version, so the two have to change together.
    environment.Set("BRAMO_SAMPLE_VERSION", "1.0");
    if (productUrl.isEmpty()) {
        environment.Unset("BRAMO_SAMPLE_URL");
    } else {
        environment.Set("BRAMO_SAMPLE_URL", productUrl.toUtf8());
    }
    const ProcessResult made = RunProcess(QStringLiteral("bash"), {script, Work(name)});
    return made.exitCode == 0 ? Work(name + QStringLiteral("/product")) : QString();
}

QStringList SampleJobMachine::PrepareServedRun(std::unique_ptr<LoopbackHttpServer>& server, QString& package,
                                               bool https)
{
    // The server is made before the repository because its address is built into the packages. The
    // caller owns it and has to keep it until the run is over.
    server = https ? std::make_unique<LoopbackHttpServer>(DemoServerIdentity())
                   : std::make_unique<LoopbackHttpServer>();
    if (!server->IsListening()) {
        ADD_FAILURE() << "the loopback server does not listen";
        return {};
    }
    const QString prepared = PrepareServedInstall(*server, package);
    if (!prepared.isEmpty()) {
        ADD_FAILURE() << prepared.toStdString();
        return {};
    }
    QStringList arguments = DirectInstallArguments();
    // Replaces the full product folder with the one that holds only the manifest and its
    // signature, so the rest has to come from the server.
    arguments[arguments.indexOf(QStringLiteral("--package-path")) + 1] = package;
    return arguments;
}

QString SampleJobMachine::PrepareServedInstall(LoopbackHttpServer& server, QString& package)
{
    // The path in this URL has to agree with the prefix under which ServeProduct adds the files.
    const QString prepared = PrepareDirectInstall(server.Url(QStringLiteral("/product")));
    if (!prepared.isEmpty()) {
        return prepared;
    }
    // The files exist only after the preparation above, so they cannot be added earlier.
    ServeProduct(server);
    package = ManifestOnlyPackage();
    return package.isEmpty() ? QStringLiteral("the manifest-only package folder could not be made")
                             : QString();
}

QString SampleJobMachine::ManifestOnlyPackage() const
{
    const QString package = Work(QStringLiteral("https-package"));
    if (!QDir().mkpath(package)) {
        return QString();
    }
    for (const QString& name :
         {QStringLiteral("packagemanifest.json"), QStringLiteral("packagemanifest.json.sig")}) {
        // QFile::copy does not overwrite, so a second call in the same work folder returns an
        // empty string.
        if (!QFile::copy(Work(QStringLiteral("repo/product/")) + name, package + QLatin1Char('/') + name)) {
            return QString();
        }
    }
    return package;
}

QStringList SampleJobMachine::OtherInstallArguments(const QString& packageFolder)
{
    return {QStringLiteral("--silent"),
            QStringLiteral("--action"),
            QStringLiteral("install"),
            QStringLiteral("--eula"),
            QStringLiteral("accept"),
            QStringLiteral("--package-path"),
            packageFolder,
            QStringLiteral("--product-id"),
            QStringLiteral("bramo.other"),
            QStringLiteral("--product-ver"),
            QStringLiteral("1.0"),
            QStringLiteral("--product-lang"),
            QStringLiteral("en-us")};
}

// The extra arguments are appended after the fixed ones.
ProcessResult SampleJobMachine::InstallOther(const QString& packageFolder, bool online,
                                             const QStringList& moreArguments)
{
    return Installer(OtherInstallArguments(packageFolder) + moreArguments, online);
}

// Only builds the path, without looking whether the file exists. For 1.0 the folder is
// bramo.sample.package,v=1.0,l=en-us; the language is fixed to the one the install arguments ask
// for.
QString SampleJobMachine::InstalledPackageManifest(const QString& version) const
{
    return Path(QStringLiteral("var/cache/bramo/installer/bramo.installer/bramo.sample.package,v=%1,l=en-us/"
                               "packagemanifest.json")
                    .arg(version));
}

// Runs started through this class write their temporary files to this folder, as
// SetInstallerEnvironment points TMPDIR at it.
QString SampleJobMachine::LatestLog() const
{
    return NewestMainLogText(Work(QStringLiteral("tmp")), QStringLiteral("installer"));
}

} // namespace BramoInstaller::TestSupport
