/*
 * Follows a session through its life on disk: the constructor loads or starts a manifest, the add
 * methods fill it in memory, Save() writes it, and the next Session with the same id and folder
 * picks it up. The tests also separate three outcomes for trouble: unusable content starts an
 * empty session, a bad id or an unprotected file makes the constructor throw, and an unprotected
 * folder makes Save() return Error. Apart from the default-location test, they work in the
 * fixture's temporary folder.
 */
#include "core/packagemanager/session/Session.h"

#include "core/exception/CoreException.h"
#include "core/exception/LogicErrorException.h"
#include "core/utils/PathUtils.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using PackageManagerCommon::Session;
using TestSupport::LogCapture;

namespace {

ActionInstall Plugin(const QString& id, const QString& version)
{
    ActionInstall action;
    action.SetId(id);
    action.SetVersion(version);
    action.SetFileName(id + ".zip");
    return action;
}

// A failed open is recorded without ending the test. The read then yields nothing and the caller
// gets an empty object, so its own checks fail too.
QJsonObject ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// ASSERT_TRUE returns from the enclosing function, which must therefore be void. A failure ends
// this helper but not the test that called it.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// GoogleTest constructs a new fixture for each test, so each one begins with an empty folder that
// is deleted along with the fixture.
class SessionTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(SessionTest, AFirstRunWritesOnlyTheGroupsThatReceivedWork)
{
    LogCapture log;
    Session session(QStringLiteral("s1"), dir.path());
    EXPECT_EQ(session.GetFilePath(), Path("s1,v=1.0.json"));
    EXPECT_TRUE(
        log.Contains("<Session> Session manifest with id s1 was not opened. New manifest will be created."));
    // Constructing a session leaves the disk alone; the file appears with Save().
    EXPECT_FALSE(QFile::exists(session.GetFilePath()));

    session.AddEclipseActionsInstall({Plugin("plug", "1.0")});
    EXPECT_EQ(session.Save(), Core::ReturnCode::Success);

    const QJsonObject root = ReadFile(Path("s1,v=1.0.json"));
    EXPECT_EQ(root.value("id").toString(), "s1");
    EXPECT_EQ(root.value("version").toString(), "1.0");
    EXPECT_EQ(root.value("type").toString(), "sessionmanifest");
    EXPECT_EQ(root.value("eclipse").toObject().value("install").toArray().size(), 1);
    // Groups that received nothing are left out of the file instead of being written empty.
    EXPECT_FALSE(root.contains("visualStudio"));
    EXPECT_FALSE(root.contains("deferredCustomActions"));
    // Written beside the file and renamed over it: nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"s1,v=1.0.json"});
}

TEST_F(SessionTest, ALaterRunAddsToWhatTheEarlierRunsSaved)
{
    {
        Session first(QStringLiteral("s1"), dir.path());
        first.SetEclipsePath("/opt/eclipse");
        first.AddEclipseActionsInstall({Plugin("plug", "1.0")});
        first.AddDeferredCustomAction(DeferredCustomAction("ca1"));
        ASSERT_EQ(first.Save(), Core::ReturnCode::Success);
    }
    LogCapture log;
    Session second(QStringLiteral("s1"), dir.path());
    EXPECT_TRUE(log.Contains("Deserialize JSON to manifest data model."));
    EXPECT_EQ(second.GetEclipsePath(), "/opt/eclipse");
    // Actions loaded from the file take part in the duplicate check, so "plug" is dropped with a
    // warning and just "other" is added.
    second.AddEclipseActionsInstall({Plugin("plug", "1.0"), Plugin("other", "2.0")});
    second.AddDeferredCustomAction(DeferredCustomAction("ca2"));
    EXPECT_TRUE(
        log.Contains("<SessionManifest::PushBackEclipseActionInstall>. SessionManifest [s1] already has "
                     "ActionInstall [plug] with version [1.0]"));
    ASSERT_EQ(second.Save(), Core::ReturnCode::Success);

    // A third session reads everything from disk, so the counts show what was saved and not what
    // the second one held in memory. Index 1 also shows that the new action follows the older one.
    const Session complete(QStringLiteral("s1"), dir.path());
    EXPECT_EQ(complete.GetEclipseActionsInstall().size(), 2);
    EXPECT_EQ(complete.GetDeferredCustomActions().size(), 2);
    EXPECT_EQ(complete.GetDeferredCustomActions()[1].GetId(), "ca2");
}

TEST_F(SessionTest, AnUnreadableFileStartsAnEmptySessionThatReplacesIt)
{
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", ""},
        {"corrupted", "{\"id\": \"s1\", "},
        {"not an object", "[1, 2]"},
        {"another type", R"({"id": "s1", "version": "1.0", "type": "sharedmanifest"})"},
        {"schema-invalid", R"({"id": "s1", "version": "1.0", "type": "sessionmanifest", "eclipse": {}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("s1,v=1.0.json");
        WriteFile(path, c.content);
        Session session(QStringLiteral("s1"), dir.path());
        EXPECT_TRUE(session.GetEclipseActionsInstall().isEmpty());
        // The bytes are compared before Save(), which shows that the constructor ignores unusable
        // content without overwriting or deleting it.
        QFile untouched(path);
        ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
        EXPECT_EQ(untouched.readAll(), c.content);
        untouched.close();
        ASSERT_EQ(session.Save(), Core::ReturnCode::Success);
        EXPECT_EQ(ReadFile(path).value("type").toString(), "sessionmanifest");
        EXPECT_EQ(ReadFile(path).value("id").toString(), "s1");
    }
}

TEST_F(SessionTest, TheIdMustNotLeaveTheFolder)
{
    // Covers both kinds of slash, a step to the parent, a blank and a trailing newline. The
    // newline matters because in many regular expressions $ also matches just before a final one.
    for (const char* id : {"a/b", "../s1", "s 1", "s1\n", "a\\b"}) {
        SCOPED_TRACE(id);
        try {
            Session session(QString::fromLatin1(id), dir.path());
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Core::LogicErrorException& error) {
            EXPECT_EQ(error.GetMessage(), QStringLiteral("Incorrect id format: ") + QString::fromLatin1(id));
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(SessionTest, AnEmptyIdAndFolderUseTheDefaultIdInTheTemporaryFolder)
{
    // The braces are needed: with parentheses this line would declare a function instead of an
    // object.
    const Session session{QString(), QString()};
    EXPECT_EQ(session.GetFilePath(),
              QDir(Core::Utils::GetTempLocation()).absoluteFilePath("bramo.sessionmanifest.0,v=1.0.json"));
}

// Here the constructor throws, whereas unusable content in a protected file merely starts an empty
// session. Each case puts something different under the session's file name and expects the same
// message with that path.
TEST_F(SessionTest, OnlyAFileNobodyElseCanHaveWrittenIsRead)
{
    const QString path = Path("s1,v=1.0.json");
    const QString elsewhere = Path("elsewhere.json");
    const QByteArray content = R"({"id": "s1", "version": "1.0", "type": "sessionmanifest",
        "deferredCustomActions": [{"id": "ca", "fileName": "run.sh"}]})";
    const QString open = Path("open");
    ASSERT_TRUE(QDir().mkpath(open));
    // The umask normally strips these write bits when mkpath creates the folder, so they are added
    // afterwards.
    ASSERT_TRUE(QFile::setPermissions(open, QFile::permissions(open) | QFile::WriteGroup | QFile::WriteOther |
                                                QFile::ExeOther | QFile::ExeGroup));
    const struct
    {
        const char* name;
        QString folder;
        std::function<void(const QString& file)> plant;
    } cases[] = {
        {"a link", dir.path(),
         [&](const QString& file) {
             ASSERT_TRUE(QFile::link(elsewhere, file));
         }},
        {"a dangling link", dir.path(),
         [&](const QString& file) {
             // An existence check follows the link and finds nothing, so it would take this for a
             // first run. The case requires the link itself to be noticed.
             ASSERT_TRUE(QFile::link(Path("missing.json"), file));
         }},
        {"a file others may write", dir.path(),
         [&](const QString& file) {
             WriteFile(file, content);
             ASSERT_TRUE(QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOther));
         }},
        {"a folder others may write", open,
         [&](const QString& file) {
             WriteFile(file, content);
         }},
    };
    // The link's target is a valid manifest, so the first case can fail only because of the link
    // and not because of what it points to.
    WriteFile(elsewhere, content);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QDir(c.folder).filePath("s1,v=1.0.json");
        c.plant(file);
        try {
            Session session(QStringLiteral("s1"), c.folder);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Core::CoreException& error) {
            EXPECT_EQ(error.GetMessage(),
                      QStringLiteral("The session manifest '%1' is not read: only a file of this user in a "
                                     "protected folder can hold a session.")
                          .arg(file));
        }
        // Frees the name for the next case. For the link cases this deletes the link and leaves
        // its target in place.
        ASSERT_TRUE(QFile::remove(file));
    }

    // Nothing is written into a folder others may write either.
    Session session(QStringLiteral("s1"), open);
    session.AddDeferredCustomAction(DeferredCustomAction("ca"));
    LogCapture log;
    EXPECT_EQ(session.Save(), Core::ReturnCode::Error);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("The session manifest '%1' is not written: its folder is not protected.")
                         .arg(session.GetFilePath())));
    EXPECT_FALSE(QFileInfo::exists(session.GetFilePath()));

    // Serves as the counterpart: the same content in a plain file inside the protected folder is
    // read, so the refusals above do not come from the JSON.
    WriteFile(path, content);
    EXPECT_EQ(Session(QStringLiteral("s1"), dir.path()).GetDeferredCustomActions().size(), 1);
}

TEST_F(SessionTest, ASavedSessionIsReadableByTheNextRunWhateverTheUmask)
{
    // With a umask of 0 nothing is stripped from creation modes, so missing write bits must come
    // from the code under test. The umask belongs to the whole process and is restored after the
    // block; EXPECT is used inside because a failing ASSERT would return before that.
    const mode_t previous = ::umask(0);
    {
        Session session(QStringLiteral("s1"), dir.filePath("logs"));
        session.AddDeferredCustomAction(DeferredCustomAction("ca"));
        EXPECT_EQ(session.Save(), Core::ReturnCode::Success);
    }
    ::umask(previous);
    EXPECT_EQ(QFileInfo(dir.filePath("logs")).permissions() & (QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(QFileInfo(dir.filePath("logs/s1,v=1.0.json")).permissions() &
                  (QFile::WriteGroup | QFile::WriteOther),
              0);
    // Reading the file back ties both rules together: what Save() creates has to pass the
    // constructor's own check of file and folder.
    EXPECT_EQ(Session(QStringLiteral("s1"), dir.filePath("logs")).GetDeferredCustomActions().size(), 1);
}
