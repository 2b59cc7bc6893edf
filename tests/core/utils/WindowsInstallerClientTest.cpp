/*
 * Runs the Windows Installer wrappers against two real packages that the fixture builds and
 * registers anew for each test. The tests watch two pieces of shared state: the last result, which
 * is kept per thread, and the number of open handles, which shows who owns and closes what. Handle
 * counts are compared with a count taken earlier in the same test, never with a fixed number.
 * Inner blocks end the life of the wrappers, so that their destructors have run before the count
 * is read again.
 */
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "core/platform/WindowsInstaller.h"
#include "core/utils/CInstaller.h"
#include "core/utils/CRecord.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace BramoInstaller::Core::Utils;
using namespace BramoInstaller::Platform;
using namespace BramoInstaller::TestSupport;

namespace {

// Both products share the upgrade code and the component, so queries by either must find two
// products. The product codes sort in the same order in which SetUp registers them.
const QString UpgradeCode = "{0F0E0D0C-2222-4B3A-8D9E-BA9876543210}";
const QString FirstProduct = "{6A1C2E3F-1111-4A2B-9C3D-0123456789AB}";
const QString SecondProduct = "{6A1C2E3F-3333-4A2B-9C3D-0123456789AB}";
const QString SharedComponent = "{11111111-AAAA-4BBB-8CCC-000000000001}";
// Well formed but never registered. It tests "not found", while texts such as "{bad}" test a
// malformed code.
const QString UnknownCode = "{DEADBEEF-0000-4000-8000-000000000000}";

MsiString W(const QString& text)
{
    return text.toStdU16String();
}

QString Q(const MsiString& text)
{
    return QString::fromStdU16String(text);
}

// Keeps the order of the codes, so comparing with an expected list checks the order as well.
QStringList Codes(const std::vector<MsiString>& codes)
{
    QStringList texts;
    for (const MsiString& code : codes) {
        texts.append(Q(code));
    }
    return texts;
}

/// Two versions of one product line, built with wixl and recorded as installed.
class WindowsInstallerClient : public ::testing::Test
{
protected:
    // For version 1.2.3 this builds 1.2.3.msi with the name "Sample 1.2.3" and registers it as
    // installed in apps/1.2.3. An assertion that fails here keeps gtest from running the test's
    // body.
    void SetUp() override
    {
        const QList<std::pair<QString, QString>> products = {{FirstProduct, "1.2.3"},
                                                             {SecondProduct, "2.0.0"}};
        for (const auto& [code, version] : products) {
            MsiTestProduct product;
            product.productCode = code;
            product.upgradeCode = UpgradeCode;
            product.version = version;
            product.name = "Sample " + version;
            product.components = {{SharedComponent, "shared.txt"}};
            const QString path = BuildMsi(root.Path(""), version + ".msi", product);
            ASSERT_FALSE(path.isEmpty());
            packagePaths.append(path);
            const std::unique_ptr<MsiPackage> package = MsiPackage::Open(path);
            ASSERT_TRUE(package);
            ASSERT_EQ(InstalledProducts::Register(InstalledProducts::FromPackage(
                          *package, root.Path("apps/" + version), RegistryHive::LocalMachine)),
                      Registry::Status::Ok);
        }
    }

    // Members are built in this order and destroyed in reverse, so the temporary root exists
    // before the installer object and outlives it.
    TempSystemRoot root;
    QStringList packagePaths;
    CInstaller installer;
};

TEST_F(WindowsInstallerClient, ProductInfoAnswersWhatThePackageDatabaseHolds)
{
    QMap<QString, QString> exported;
    // The expected values come from the package's own Property table, name in column 0 and value
    // in column 1, and not from the constants used to build it.
    for (const QStringList& row : ExportMsiTable(packagePaths[0], "Property")) {
        exported.insert(row.value(0), row.value(1));
    }
    // Text queries do not pass through the result check: the thread's last result stays as it was.
    CheckMsiResult(WindowsInstaller::Success);
    // The query's name for the version differs from the name in the table: VersionString answers
    // with ProductVersion.
    EXPECT_EQ(Q(installer.ProductInfo(W(FirstProduct), u"VersionString")), exported.value("ProductVersion"));
    EXPECT_EQ(Q(installer.ProductInfo(W(FirstProduct), u"UpgradeCode")), exported.value("UpgradeCode"));
    EXPECT_EQ(Q(installer.ProductInfo(W(FirstProduct), u"ProductName")), exported.value("ProductName"));
    // The code is passed in lower case and must still match. The location comes from the
    // registration, not from the package.
    EXPECT_EQ(Q(installer.ProductInfo(W(FirstProduct.toLower()), u"InstallLocation")),
              root.Path("apps/1.2.3"));
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::Success);

    // An unknown property, an unknown product and a malformed code all give an empty string, so
    // the returned text does not tell a caller which it was.
    EXPECT_EQ(installer.ProductInfo(W(FirstProduct), u"NoSuchProperty"), MsiString());
    EXPECT_EQ(installer.ProductInfo(W(UnknownCode), u"VersionString"), MsiString());
    EXPECT_EQ(installer.ProductInfo(u"not a guid", u"VersionString"), MsiString());
}

TEST_F(WindowsInstallerClient, RelatedProductsAndComponentClientsListEveryInstalledProduct)
{
    EXPECT_EQ(Codes(installer.RelatedProducts(W(UpgradeCode))), QStringList({FirstProduct, SecondProduct}));
    // The listing runs until there is nothing more to fetch, so NoMoreItems is the normal end of a
    // successful call and not an error.
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::NoMoreItems);
    EXPECT_EQ(Codes(installer.ComponentClients(W(SharedComponent))),
              QStringList({FirstProduct, SecondProduct}));
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::NoMoreItems);
    // The path is the product's registered folder joined with the component's file name.
    EXPECT_EQ(Q(installer.ComponentPath(W(SecondProduct), W(SharedComponent))),
              root.Path("apps/2.0.0/shared.txt"));

    EXPECT_TRUE(installer.ComponentClients(W(UnknownCode)).empty());
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::NoMoreItems);
    EXPECT_TRUE(installer.RelatedProducts(W(UnknownCode)).empty());
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::NoMoreItems);
    // A malformed code gives an empty list just like an unknown one. The last result is what tells
    // them apart.
    EXPECT_TRUE(installer.ComponentClients(u"{bad}").empty());
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::InvalidParameter);
    EXPECT_EQ(installer.ComponentPath(W(UnknownCode), W(SharedComponent)), MsiString());
}

TEST_F(WindowsInstallerClient, AnUnknownProductOpensNoSession)
{
    const int before = WindowsInstaller::OpenHandleCount();
    {
        // A failed open still returns a session object, with handle 0. Its destructor has nothing
        // to close, so the count must be unchanged after the block.
        const CSession session = installer.OpenProduct(W(UnknownCode));
        EXPECT_EQ(session.MsiHandle(), 0u);
        EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::UnknownProduct);
    }
    EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before);
}

TEST_F(WindowsInstallerClient, CopiesOfASessionCloseItsHandleOnceWhenTheLastGoes)
{
    // Destruction orders of the original and its two copies.
    const QList<QList<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {2, 0, 1}};
    // Over the four orders, each of the three sessions is the last to go at least once, so closing
    // cannot depend on the original being destroyed first or last.
    for (const QList<int>& order : orders) {
        const int before = WindowsInstaller::OpenHandleCount();
        // An optional lets the test destroy each session at a chosen moment with reset().
        std::optional<CSession> sessions[3];
        sessions[0].emplace(installer.OpenProduct(W(FirstProduct)));
        const MSIHANDLE handle = sessions[0]->MsiHandle();
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::Success);
        sessions[1].emplace(*sessions[0]);
        // The third session starts out empty and then gets its value by assignment, so copy
        // assignment is tested as well as copy construction.
        sessions[2].emplace(CSession());
        *sessions[2] = *sessions[1];
        // Three sessions now share one handle, so the count rises by one and not by three.
        EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before + 1);

        sessions[order[0]].reset();
        sessions[order[1]].reset();
        EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before + 1);
        sessions[order[2]].reset();
        EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before);
        // The sessions are gone, so the number saved earlier is used. InvalidHandle shows that the
        // last reset really closed this handle.
        EXPECT_EQ(WindowsInstaller::CloseHandle(handle), WindowsInstaller::InvalidHandle);
    }
}

TEST_F(WindowsInstallerClient, ANonOwningWrapperNeverClosesItsHandleAndSelfAssignmentKeepsIt)
{
    WindowsInstaller::Handle raw = 0;
    ASSERT_EQ(WindowsInstaller::OpenProduct(W(FirstProduct), &raw), WindowsInstaller::Success);
    {
        // The false means that the wrapper does not own the handle, and its copy must take over
        // that property. Both are destroyed at the end of the block.
        CMSIHANDLE borrowed(raw, false);
        CMSIHANDLE copy(borrowed);
    }
    // Closing succeeds only if neither wrapper has closed the handle already. It also has to
    // happen before the next count is taken.
    EXPECT_EQ(WindowsInstaller::CloseHandle(raw), WindowsInstaller::Success);

    const int before = WindowsInstaller::OpenHandleCount();
    {
        CSession session = installer.OpenProduct(W(FirstProduct));
        CSession& same = session;
        // An assignment that let go of its own handle before taking over the source's would close
        // the handle here, since both are the same object.
        session = same;
        EXPECT_NE(session.MsiHandle(), 0u);
        EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before + 1);
    }
    EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before);
}

TEST_F(WindowsInstallerClient, RecordsFormatTheirFieldsAndTheSessionsProperties)
{
    const CSession session = installer.OpenProduct(W(SecondProduct));
    const WindowsInstaller::Handle raw = WindowsInstaller::CreateRecord(2);
    ASSERT_NE(raw, 0u);
    // Field 0 holds the template. [1] and [2] take the record's fields, names take properties of
    // the session, and an unknown name becomes nothing: "Copy", "Sample 2.0.0", "2.0.0" and "home"
    // fill the expected text.
    WindowsInstaller::RecordSetString(raw, 0, u"[1] of [ProductName] [VersionString] at [2][Unknown]");
    WindowsInstaller::RecordSetString(raw, 1, u"Copy");
    WindowsInstaller::RecordSetString(raw, 2, u"home");
    // Counted while the raw record is open. The wrapper below is told to own it, so the end of the
    // block leaves one handle fewer.
    const int before = WindowsInstaller::OpenHandleCount();
    {
        const CRecord record(raw, true, session);
        EXPECT_EQ(Q(record.FormatText()), "Copy of Sample 2.0.0 2.0.0 at home");
        EXPECT_EQ(record.Field(1).GetIndex(), 1u);
    }
    EXPECT_EQ(WindowsInstaller::OpenHandleCount(), before - 1);
    // The record used the session for its properties but must not close it.
    EXPECT_NE(session.MsiHandle(), 0u);
}

TEST(WindowsInstallerLastResult, EachThreadReadsItsOwnLastResult)
{
    quint32 seenByOther = 0;
    // Set before the other thread runs: if the result were shared, the other thread's value would
    // replace this one and the last check would fail.
    CheckMsiResult(WindowsInstaller::UnknownProduct);
    std::thread other([&] {
        CheckMsiResult(WindowsInstaller::NoMoreItems);
        seenByOther = GetLastMsiResult();
    });
    // The join must come before seenByOther is read, since the other thread writes it.
    other.join();
    EXPECT_EQ(seenByOther, WindowsInstaller::NoMoreItems);
    EXPECT_EQ(GetLastMsiResult(), WindowsInstaller::UnknownProduct);
}

} // namespace
