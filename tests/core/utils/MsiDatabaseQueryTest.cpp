#include "core/platform/WindowsInstaller.h"
#include "core/utils/CInstaller.h"
#include "core/utils/CSession.h"
#include "core/utils/MsiResult.h"
#include "core/utils/WindowsInstaller.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;

namespace {

const QString ProductCode = "{7B2D3F40-1111-4A2B-9C3D-0123456789AB}";
const QString UpgradeCode = "{7B2D3F40-2222-4B3A-8D9E-BA9876543210}";

MsiString W(const QString& text)
{
    return text.toStdU16String();
}

QString Q(const MsiString& text)
{
    return QString::fromStdU16String(text);
}

/// The export of a table by msiinfo: its column names, its column types and its rows.
struct ExportedTable
{
    QStringList names;
    QStringList types;
    QList<QStringList> rows;
};

ExportedTable Export(const QString& package, const QString& table)
{
    const TestSupport::ProcessResult result = TestSupport::RunProcess("msiinfo", {"export", package, table});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QStringList lines = QString::fromUtf8(result.standardOutput).split("\r\n");
    ExportedTable exported;
    exported.names = lines.value(0).split('\t');
    exported.types = lines.value(1).split('\t');
    exported.rows = TestSupport::ExportMsiTable(package, table);
    return exported;
}

QStringList Texts(const CRecord& record)
{
    QStringList texts;
    for (int field = 1; field <= record.FieldCount(); ++field) {
        texts.append(Q(record.Field(static_cast<quint32>(field)).StringValue()));
    }
    return texts;
}

QStringList reported;

void Report(const QString& text)
{
    reported.append(text);
}

class MsiDatabaseQuery : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::MsiTestProduct product;
        product.productCode = ProductCode;
        product.upgradeCode = UpgradeCode;
        product.version = "3.1.4";
        product.name = "Query Sample";
        product.components = {{"{22222222-1111-4BBB-8CCC-000000000001}", "alpha.txt"},
                              {"{22222222-1111-4BBB-8CCC-000000000002}", "beta-longer-name.txt", "sub"}};
        ASSERT_TRUE(QDir().mkpath(root.Path("packages")));
        package = TestSupport::BuildMsi(root.Path("packages"), "query.msi", product);
        ASSERT_FALSE(package.isEmpty());
        handlesBefore = Platform::WindowsInstaller::OpenHandleCount();
    }

    void TearDown() override
    {
        SetMsiErrorReporter(nullptr);
        reported.clear();
        EXPECT_EQ(Platform::WindowsInstaller::OpenHandleCount(), handlesBefore) << "every handle is closed";
    }

    TestSupport::TempSystemRoot root;
    TestSupport::LogCapture log;
    QString package;
    int handlesBefore = 0;
};

TEST_F(MsiDatabaseQuery, ViewsOfTheTablesAnswerWhatMsiinfoExports)
{
    for (const QString table : {"File", "Property", "Component", "Directory"}) {
        SCOPED_TRACE(table.toStdString());
        const ExportedTable exported = Export(package, table);
        const CSession session = CInstaller().OpenPackage(W(package), 0);
        ASSERT_NE(session.MsiHandle(), 0u);
        EXPECT_EQ(GetLastMsiResult(), 0u);
        const CDatabase database = session.GetDatabase();
        ASSERT_NE(database.MsiHandle(), 0u);
        const CView view = database.OpenView(W("SELECT * FROM `" + table + "`"));
        ASSERT_NE(view.MsiHandle(), 0u);
        ASSERT_EQ(view.Execute(), 0u);
        EXPECT_EQ(Texts(view.ColumnInfo(CView::ColumnNames)), exported.names);
        EXPECT_EQ(Texts(view.ColumnInfo(CView::ColumnTypes)).join(' ').toLower(),
                  exported.types.join(' ').toLower());
        QList<QStringList> rows;
        for (CRecord row = view.Fetch(); row.MsiHandle() != 0; row = view.Fetch()) {
            rows.append(Texts(row));
        }
        EXPECT_EQ(GetLastMsiResult(), Platform::WindowsInstaller::NoMoreItems);
        std::sort(rows.begin(), rows.end());
        QList<QStringList> expected = exported.rows;
        std::sort(expected.begin(), expected.end());
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(Q(view.GetError()).isEmpty());
    }
}

TEST_F(MsiDatabaseQuery, RecordFieldsReadAsTextAndIntegers)
{
    const CSession session = CInstaller().OpenPackage(W(package), 0);
    EXPECT_EQ(Q(session.GetProperty(u"ProductVersion")), "3.1.4");
    EXPECT_EQ(Q(session.GetProperty(u"ProductCode")), ProductCode);
    EXPECT_TRUE(session.GetProperty(u"NoSuchProperty").empty());

    const CView view =
        session.GetDatabase().OpenView(u"SELECT `FileName`, `FileSize`, `Version` FROM `File`");
    ASSERT_EQ(view.Execute(), 0u);
    const CRecord row = view.Fetch();
    ASSERT_EQ(row.FieldCount(), 3);
    const QString name = Q(row.Field(1).StringValue());
    EXPECT_EQ(row.Field(2).IntegerValue(), QString(name.section('|', -1) + "\n").size())
        << "the size of the file the builder wrote";
    EXPECT_EQ(row.Field(1).IntegerValue(), Platform::WindowsInstaller::NullInteger);
    EXPECT_TRUE(row.Field(3).StringValue().empty()) << "a null field reads as empty text";
    EXPECT_EQ(row.Field(3).IntegerValue(), Platform::WindowsInstaller::NullInteger);
    EXPECT_EQ(CRecord().FieldCount(), -1);
    EXPECT_TRUE(CRecord().Field(1).StringValue().empty());
}

struct FailingCall
{
    const char* name;
    std::function<void(const QString& package)> call;
    quint32 result;
    const char* callText;
    const char* function;
};

TEST_F(MsiDatabaseQuery, AFailingCallLeavesItsResultAndReportsTheInternalCallText)
{
    const FailingCall cases[] = {
        {"missing package",
         [](const QString& folder) {
             EXPECT_EQ(CInstaller().OpenPackage(W(folder + "/absent.msi"), 0).MsiHandle(), 0u);
         },
         1619, "MsiOpenPackageEx( path.c_str(), options, &package )",
         "BramoInstaller::Core::Utils::CInstaller::OpenPackage"},
        {"query on a missing table",
         [](const QString& folder) {
             const CSession session = CInstaller().OpenPackage(W(folder + "/query.msi"), 0);
             EXPECT_EQ(session.GetDatabase().OpenView(u"SELECT * FROM `NoSuchTable`").MsiHandle(), 0u);
         },
         1615, "MsiDatabaseOpenView( MsiHandle(), query.c_str(), &view )",
         "BramoInstaller::Core::Utils::CDatabase::OpenView"},
        {"unknown product",
         [](const QString&) { EXPECT_EQ(CInstaller().OpenProduct(W(ProductCode)).MsiHandle(), 0u); }, 1605,
         "MsiOpenProduct( product.c_str(), &productSession)",
         "BramoInstaller::Core::Utils::CInstaller::OpenProduct"},
    };
    SetMsiErrorReporter(&Report);
    for (const FailingCall& failing : cases) {
        SCOPED_TRACE(failing.name);
        reported.clear();
        failing.call(root.Path("packages"));
        EXPECT_EQ(GetLastMsiResult(), failing.result);
        ASSERT_EQ(reported.size(), 1);
        const QString text = reported.first();
        EXPECT_TRUE(text.startsWith(QString("Internal call: error code: %1 (%2), call: ")
                                        .arg(failing.result)
                                        .arg(MsiResultMessage(failing.result))))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QString(", call: %1, function:%2, file:").arg(failing.callText, failing.function)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(", file:[^,]+\\.cpp, line:\\d+\n$")))
            << text.toStdString();
    }
    // Only failures are reported, and nothing is reported with no reporter installed.
    reported.clear();
    CInstaller().OpenPackage(W(package), 0);
    EXPECT_EQ(GetLastMsiResult(), 0u);
    SetMsiErrorReporter(nullptr);
    CInstaller().OpenPackage(W(package + ".none"), 0);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(MsiDatabaseQuery, TheLastErrorRecordTellsWhatFailedOnce)
{
    const CSession session = CInstaller().OpenPackage(W(package), 0);
    EXPECT_EQ(session.GetDatabase().OpenView(u"SELECT `Nope` FROM `File`").MsiHandle(), 0u);
    const CRecord error = CInstaller().GetLastErrorRecord();
    ASSERT_NE(error.MsiHandle(), 0u);
    EXPECT_EQ(error.Field(1).IntegerValue(), 2259);
    EXPECT_TRUE(Q(error.FormatText()).startsWith("Error 2259. ")) << Q(error.FormatText()).toStdString();
    EXPECT_EQ(CInstaller().GetLastErrorRecord().MsiHandle(), 0u) << "handed out once";
}

TEST_F(MsiDatabaseQuery, EnableLogWithAnEmptyPathTurnsLoggingOff)
{
    const CInstaller installer;
    installer.EnableLog(Platform::WindowsInstaller::LogModeVerbose, W(root.Path("run.log")), 1);
    EXPECT_EQ(Platform::WindowsInstaller::CurrentLog().path, root.Path("run.log"));
    installer.EnableLog(Platform::WindowsInstaller::LogModeVerbose, MsiString(), 1);
    EXPECT_TRUE(Platform::WindowsInstaller::CurrentLog().path.isNull()) << "a null path, not an empty one";
}

TEST_F(MsiDatabaseQuery, SourceListsOfAnInstalledProduct)
{
    const CInstaller installer;
    EXPECT_TRUE(installer.SourceListEnumSources(W(ProductCode), MsiString(), 4).empty());
    EXPECT_EQ(GetLastMsiResult(), 1605u);
    ASSERT_EQ(Core::Utils::WindowsInstaller().Install(package, "INSTALLDIR=" + root.Path("apps/q"), nullptr),
              0u);

    EXPECT_EQ(installer.SourceListEnumSources(W(ProductCode), MsiString(), 4),
              std::vector<MsiString>{W(package)});
    EXPECT_EQ(GetLastMsiResult(), Platform::WindowsInstaller::NoMoreItems);
    const QString copy = root.Path("packages/copy/query.msi");
    EXPECT_EQ(installer.SourceListAddSource(W(ProductCode), MsiString(), W(copy)), 0u);
    EXPECT_EQ(installer.SourceListAddSource(W(ProductCode), MsiString(), W(copy)), 0u);
    EXPECT_EQ(installer.SourceListEnumSources(W(ProductCode), MsiString(), 4),
              (std::vector<MsiString>{W(package), W(copy)}));
    EXPECT_EQ(Q(installer.SourceListInfo(W(ProductCode), u"PackageName")), "query.msi");
    EXPECT_EQ(Q(installer.SourceListInfo(W(ProductCode), u"LastUsedSource")), copy);
    EXPECT_TRUE(installer.SourceListInfo(W(ProductCode), u"MediaPackagePath").empty());
    EXPECT_EQ(
        installer.SourceListAddSource(W("{00000000-0000-4000-8000-000000000000}"), MsiString(), W(copy)),
        1605u);
}

} // namespace
