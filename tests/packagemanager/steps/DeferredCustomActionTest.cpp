/*
 * Takes a package with one deferred action through two separate runs, an install that writes the
 * resolved action into a session file and a completion that executes it, and changes the file in
 * between. The tests show that the session file supplies the resolved parameter values, while the
 * manifest decides the program and limits which values may change. Every install uses session s1,
 * so SessionFile and CompleteSession name the same one. The record file tells whether the action
 * ran and what it was given.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/StepPackage.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// A value that a shell would split, unquote and cut at ";"; it must reach the action as it stands.
const QString Awkward = QStringLiteral(R"(two  words "double" 'single'; touch pwned ; = $HOME \ end)");

/// A package whose deferred post-install action runs "action.sh <record> [NAME] 0 [Payload]/icon.svg": the
/// script appends its second argument to the record file, the last names a payload file that is checked
/// against its checksum before the action runs.
class DeferredCustomActionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString Record() { return Path(QStringLiteral("record.txt")); }

    QString Actions(const QString& id = QStringLiteral("later"))
    {
        // Of the four parameters only [NAME] takes its value from the command line; the record
        // path and "0" are fixed text, and the last must lie in the payload folder. Their
        // positions 0 to 3 matter, because the cases that change parameters do so by index.
        return QStringLiteral(R"("customActions": [{"id": "%1", "fileName": "[Payload]/action.sh",
            "executionType": "post-install", "deferred": true,
            "parameters": ["%2", "[NAME]", "0", "[Payload]/icon.svg"]}])")
            .arg(id, Record());
    }

    ProcessResult Install(const StepPackage& package, const QStringList& extra)
    {
        PackageRunOptions options;
        options.extraArguments = SessionArguments(mervik, QStringLiteral("s1")) + extra;
        return mervik.RunPackage(QStringLiteral("install"), package.ManifestPath(), options);
    }

    QStringList Property(const QString& value)
    {
        return {QStringLiteral("--property"), QStringLiteral("NAME=") + value};
    }

    MervikMachine mervik;
};

TEST_F(DeferredCustomActionTest, TheCompletedSessionPassesTheValueTheInstallRunResolvedAsOneArgument)
{
    const StepPackage package(mervik, Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"), Actions());

    // A value the install run cannot resolve fails that run, not the completion of the session.
    ProcessResult result = Install(package, {});
    EXPECT_EQ(result.exitCode, 13);
    EXPECT_TRUE(result.standardError.contains(
        "Error: <CustomActionCreator> An error was received when trying to resolve parameters"))
        << result.standardError.toStdString();
    EXPECT_TRUE(mervik.Owners().isEmpty());

    // The same package can be installed again here, because the failed run left no owner.
    result = Install(package, Property(Awkward));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(ReadLines(Record()).isEmpty());
    const QString sessionFile = SessionFile(mervik, QStringLiteral("s1"));
    ASSERT_FALSE(sessionFile.isEmpty());
    EXPECT_EQ(QFileInfo(sessionFile).permissions() & (QFile::WriteGroup | QFile::WriteOther), 0);
    QJsonObject session = ReadJsonFile(sessionFile);
    QJsonArray deferred = session.value(QStringLiteral("deferredCustomActions")).toArray();
    ASSERT_EQ(deferred.size(), 1) << QJsonDocument(session).toJson().toStdString();
    QJsonObject entry = deferred.first().toObject();
    // The array holds the action's parameters after resolving, in manifest order: [NAME] has
    // become Awkward unchanged and [Payload] the package folder.
    EXPECT_EQ(
        entry.value(QStringLiteral("parameters")).toArray(),
        (QJsonArray{Record(), Awkward, QStringLiteral("0"), package.Folder() + QStringLiteral("/icon.svg")}));
    EXPECT_EQ(entry.value(QStringLiteral("manifestObjectId")).toString(),
              QStringLiteral("bramo.pkg,v=1.0,l=en-us"));

    // Another program in the session changes nothing that runs: the program is the signed manifest's.
    const QString other = Path(QStringLiteral("other.sh"));
    // If this script ran, the record would hold "other" in place of the value, so the record check
    // below tells the two programs apart.
    WriteFile(other, "#!/bin/sh\necho other >> \"$1\"\n");
    QFile::setPermissions(other, QFile::ReadOwner | QFile::ExeOwner);
    entry.insert(QStringLiteral("fileName"), other);
    entry.insert(QStringLiteral("function"), QStringLiteral("Main"));
    deferred.replace(0, entry);
    session.insert(QStringLiteral("deferredCustomActions"), deferred);
    WriteFile(sessionFile, QJsonDocument(session).toJson());

    result = CompleteSession(mervik, QStringLiteral("s1"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // One line equal to Awkward proves one argument: had the value been split at its spaces, the
    // script's second argument would be just "two".
    EXPECT_EQ(ReadLines(Record()), QStringList{Awkward}) << mervik.LatestLog().toStdString();
    // The action's working directory is the installation folder, where a shell would have run "touch".
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("opt/pkg"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("opt/pkg/pwned"))));
}

// One edit to the session entry and the answer expected for it. The edit is applied to a fresh
// copy of the entry, so the cases do not build on each other.
struct TamperCase
{
    const char* name;
    std::function<void(QJsonObject& entry)> change;
    int exitCode;
    QString message;
};

TEST_F(DeferredCustomActionTest, ASessionEntryThatDoesNotMatchItsSignedManifestIsRefused)
{
    const StepPackage package(mervik, Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"), Actions());
    // Signed by the same root and declaring an action of the same id.
    const StepPackage foreign(mervik, Path(QStringLiteral("foreign")), QStringLiteral("bramo.foreign"),
                              Actions());
    // The other package is never installed; it is there to lend its manifest and its icon.svg path
    // to the cases.
    ASSERT_EQ(Install(package, Property(QStringLiteral("value"))).exitCode, 0);
    const QString sessionFile = SessionFile(mervik, QStringLiteral("s1"));
    const QJsonObject pristine = ReadJsonFile(sessionFile);
    ASSERT_EQ(pristine.value(QStringLiteral("deferredCustomActions")).toArray().size(), 1);

    // Returns an edit that runs later, in the loop, so index and value are captured by value;
    // references to them would dangle once this call returns.
    const auto parameter = [](int index, const QString& value) {
        return [index, value](QJsonObject& entry) {
            QJsonArray parameters = entry.value(QStringLiteral("parameters")).toArray();
            parameters.replace(index, value);
            entry.insert(QStringLiteral("parameters"), parameters);
        };
    };
    const auto field = [](const char* key, const QString& value) {
        return [key, value](QJsonObject& entry) {
            entry.insert(QString::fromLatin1(key), value);
        };
    };
    const QString badParameters = QStringLiteral(
        "Error: <CustomActionCreator> An error was received when trying to resolve parameters");
    const QString badManifest = QStringLiteral("Cannot validate digital signature of JSON document");
    // There are three outcomes: parameters that disagree with the manifest give 13, a manifest
    // that is not the recorded package's gives 1, and an id the manifest does not declare gives 0,
    // as the entry is only reported and left out. The action runs in none of them.
    const QList<TamperCase> cases{
        {"a fixed parameter changed", parameter(0, Path(QStringLiteral("elsewhere.txt"))), 13, badParameters},
        {"a payload parameter moved out of the payload folder",
         parameter(3, Path(QStringLiteral("foreign/icon.svg"))), 13, badParameters},
        {"a parameter dropped",
         [](QJsonObject& entry) {
             QJsonArray parameters = entry.value(QStringLiteral("parameters")).toArray();
             parameters.removeLast();
             entry.insert(QStringLiteral("parameters"), parameters);
         },
         13, badParameters},
        {"another package's signed manifest", field("manifestPath", foreign.ManifestPath()), 1, badManifest},
        {"another recorded package", field("manifestObjectId", QStringLiteral("bramo.pkg,v=2.0,l=en-us")), 1,
         badManifest},
        {"an action the manifest does not declare", field("id", QStringLiteral("unknown")), 0,
         QStringLiteral("Fail to add custom action with id 'unknown' into processing.")},
    };
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Working on a copy leaves pristine as it was, so every case starts from the session the
        // install wrote.
        QJsonObject session = pristine;
        QJsonArray deferred = session.value(QStringLiteral("deferredCustomActions")).toArray();
        QJsonObject entry = deferred.first().toObject();
        c.change(entry);
        deferred.replace(0, entry);
        session.insert(QStringLiteral("deferredCustomActions"), deferred);
        WriteFile(sessionFile, QJsonDocument(session).toJson());

        const ProcessResult result = CompleteSession(mervik, QStringLiteral("s1"));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
        // The message counts in either place, standard error or the log, as a run that ends with 0
        // may report it in the log alone.
        EXPECT_TRUE(result.standardError.contains(c.message.toUtf8()) ||
                    mervik.LatestLog().contains(c.message))
            << result.standardError.toStdString();
        // Neither file may exist: record.txt would show that the action ran with its original
        // record path, elsewhere.txt that it ran with the changed one.
        EXPECT_FALSE(QFileInfo::exists(Record()));
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("elsewhere.txt"))));
    }

    // A session written before the package manifest's object id was recorded still completes.
    QJsonObject session = pristine;
    QJsonArray deferred = session.value(QStringLiteral("deferredCustomActions")).toArray();
    QJsonObject entry = deferred.first().toObject();
    // Without the id there is no recorded package to compare the manifest with, and completion
    // still runs the action. This also shows that the cases above were stopped by their edits and
    // not by the session itself.
    entry.remove(QStringLiteral("manifestObjectId"));
    deferred.replace(0, entry);
    session.insert(QStringLiteral("deferredCustomActions"), deferred);
    WriteFile(sessionFile, QJsonDocument(session).toJson());
    const ProcessResult result = CompleteSession(mervik, QStringLiteral("s1"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(Record()), QStringList{QStringLiteral("value")});
}

TEST_F(DeferredCustomActionTest, OnlyASessionFileThatNobodyElseCanHaveWrittenIsRead)
{
    const StepPackage package(mervik, Path(QStringLiteral("pkg")), QStringLiteral("bramo.pkg"), Actions());
    ASSERT_EQ(Install(package, Property(QStringLiteral("value"))).exitCode, 0);
    const QString sessionFile = SessionFile(mervik, QStringLiteral("s1"));
    const QString moved = Path(QStringLiteral("moved.json"));
    // The rename keeps a valid session under another name and frees the session path, which
    // QFile::link and QFile::copy need, as neither overwrites an existing file.
    ASSERT_TRUE(QFile::rename(sessionFile, moved));

    const QList<std::pair<const char*, std::function<void()>>> cases{
        {"a link to a session elsewhere",
         [&] {
             // ASSERT_TRUE leaves by a plain return, so it needs a lambda that returns void, and
             // it ends the lambda rather than the test.
             ASSERT_TRUE(QFile::link(moved, sessionFile));
         }},
        {"a file others may write",
         [&] {
             ASSERT_TRUE(QFile::copy(moved, sessionFile));
             ASSERT_TRUE(QFile::setPermissions(sessionFile, QFile::permissions(sessionFile) |
                                                                QFile::WriteGroup | QFile::WriteOther));
         }},
    };
    for (const auto& [name, plant] : cases) {
        SCOPED_TRACE(name);
        plant();
        const ProcessResult result = CompleteSession(mervik, QStringLiteral("s1"));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.standardError.contains(
            QStringLiteral("Error: The session manifest '%1' is not read").arg(sessionFile).toUtf8()))
            << result.standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Record()));
        // Removing a link deletes the link and not its target, so the moved session is still there
        // for the next case.
        ASSERT_TRUE(QFile::remove(sessionFile));
    }

    // The same content as a plain file, with the mode kept by the copy, is accepted: the refusals
    // came from the link and the added write permissions, not from what the file holds.
    ASSERT_TRUE(QFile::copy(moved, sessionFile));
    const ProcessResult result = CompleteSession(mervik, QStringLiteral("s1"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(ReadLines(Record()), QStringList{QStringLiteral("value")});
}

} // namespace
} // namespace BramoInstaller::TestSupport
