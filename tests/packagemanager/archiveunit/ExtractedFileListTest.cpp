#include "packagemanager/installunits/ExtractedFileList.h"
#include "tests/support/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallUnits {
namespace {

// Whatever bytes a name holds, the list gives back exactly the names it was given, one record each; lists
// written before names were quoted read back as they always did.
TEST(ExtractedFileListTest, EveryNameReadsBackExactlyAndOldPlainListsStillRead)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("filelist.cache"));
    const QList<QString> names{
        QStringLiteral("/opt/pkg/plain file.txt"),
        QStringLiteral("/opt/pkg/line\n/etc/passwd"),
        QStringLiteral("/opt/pkg/carriage\r"),
        QStringLiteral("/opt/pkg/tab\there"),
        QStringLiteral("/opt/pkg/back\\slash"),
        QStringLiteral("\"/opt/pkg/quoted\""),
        QStringLiteral("/opt/pkg/escape\x1b[0m and bell\a"),
        QString::fromUtf8("/opt/pkg/gr\xc3\xbc\xc3\x9f"
                          "e\xc2\x85next"),
        QStringLiteral("/opt/pkg/trailing\\"),
    };
    ExtractedFileList::Save(names, list);
    EXPECT_EQ(ExtractedFileList::Load(list), names);
    EXPECT_EQ(TestSupport::ReadLines(list).size(), names.size());

    TestSupport::WriteFile(list, "/opt/pkg/old one\n/opt/pkg/old \\n two\n\n/opt/pkg/\"half\n");
    EXPECT_EQ(ExtractedFileList::Load(list),
              (QList<QString>{QStringLiteral("/opt/pkg/old one"), QStringLiteral("/opt/pkg/old \\n two"),
                              QStringLiteral("/opt/pkg/\"half")}));
    // A quoted record with a broken escape is kept as it stands rather than guessed at.
    EXPECT_EQ(ExtractedFileList::Decode(QStringLiteral("\"/opt/x\\q\"")), QStringLiteral("\"/opt/x\\q\""));
}

} // namespace
} // namespace BramoInstaller::InstallUnits
