#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const QString InstallerFolder = QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../installer");

// Every "installer/<folder>/" that the sources of one folder include, with the file that does, as
// "folder: including file".
QStringList IncludedFolders(const QString& folder)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"installer/([^/"]+)/)"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    QDirIterator file(InstallerFolder + QLatin1Char('/') + folder,
                      {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (file.hasNext()) {
        const QString path = file.next();
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        auto match = include.globalMatch(QString::fromUtf8(source.readAll()));
        while (match.hasNext()) {
            const QString included = match.next().captured(1);
            if (included != folder) {
                found.append(included + QStringLiteral(": ") + path.mid(InstallerFolder.size() + 1));
            }
        }
    }
    return found;
}

QStringList OutsideOf(const QStringList& includes, const QSet<QString>& allowed)
{
    QStringList outside;
    for (const QString& include : includes) {
        if (!allowed.contains(include.section(QLatin1Char(':'), 0, 0))) {
            outside.append(include);
        }
    }
    return outside;
}

} // namespace

// The products' packages and their component graph are the bottom of the engine: the filters, operations
// and the engine itself are built on them, never the other way round. The front end is the top: no folder
// below it reaches into it.
TEST(InstallerFolderLayers, PackagesAndGraphIncludeOnlyEachOtherAndNothingIncludesTheFrontEnd)
{
    EXPECT_EQ(OutsideOf(IncludedFolders(QStringLiteral("packages")), {QStringLiteral("graph")}),
              QStringList());
    EXPECT_EQ(OutsideOf(IncludedFolders(QStringLiteral("graph")), {QStringLiteral("packages")}),
              QStringList());

    const QDir installer(InstallerFolder);
    const QStringList folders = installer.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_TRUE(folders.contains(QStringLiteral("frontend"))) << InstallerFolder.toStdString();
    for (const QString& folder : folders) {
        if (folder == QLatin1String("frontend")) {
            continue;
        }
        QStringList reachingUp;
        for (const QString& include : IncludedFolders(folder)) {
            if (include.startsWith(QLatin1String("frontend:"))) {
                reachingUp.append(include);
            }
        }
        EXPECT_EQ(reachingUp, QStringList()) << folder.toStdString();
    }
}
