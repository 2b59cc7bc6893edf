#include "core/utils/InstallCertificate.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/CertificateStore.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace BramoInstaller;
using Core::Utils::InstallCertificate;
using Platform::CertificateStore;

namespace {

class InstallCertificateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        payloadFolder = root.Path("payload");
        QDir().mkpath(payloadFolder);
        manager->SetValue("Payload", payloadFolder);
    }

    // A self-signed certificate made by "openssl req -x509", written in DER form into the payload folder.
    QString MakeSelfSigned(const QString& name, const QString& commonName)
    {
        const QString path = payloadFolder + "/" + name;
        const TestSupport::ProcessResult made = TestSupport::RunProcess(
            "openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", root.Path(name + ".key"),
                        "-outform", "DER", "-out", path, "-days", "30", "-subj", "/CN=" + commonName});
        EXPECT_EQ(made.exitCode, 0) << made.standardError.toStdString();
        return path;
    }

    // The lower-case SHA-1 fingerprint as "openssl x509 -fingerprint -sha1" prints it, without colons.
    static QString OpenSslThumbprint(const QString& path, const QString& form)
    {
        const TestSupport::ProcessResult printed = TestSupport::RunProcess(
            "openssl", {"x509", "-inform", form, "-in", path, "-noout", "-fingerprint", "-sha1"});
        EXPECT_EQ(printed.exitCode, 0) << printed.standardError.toStdString();
        const QString line = QString::fromLatin1(printed.standardOutput).trimmed();
        return line.section('=', 1).remove(':').toLower();
    }

    DataModel::Payload Listed(const QString& path) const
    {
        const QString digest = Core::Utils::CalculateFileHash(path, QCryptographicHash::Sha256);
        return TestSupport::MakePayload(QFileInfo(path).fileName(),
                                        {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, digest)});
    }

    QString StoredPath(CertificateStore::Scope scope, const QString& store, const QString& thumbprint) const
    {
        return CertificateStore::StoreDirectory(scope, store) + "/" + thumbprint + ".pem";
    }

    TestSupport::TempSystemRoot root;
    std::shared_ptr<MetaVariables::MetaVariablesManager> manager =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    QString payloadFolder;
};

} // namespace

TEST_F(InstallCertificateTest, ASelfSignedDerCertificateGoesIntoTheRootStoreOfTheRoleOnce)
{
    const struct
    {
        const char* role;
        CertificateStore::Scope scope;
        QString location;
    } cases[] = {{"admin", CertificateStore::Scope::Machine, root.Path("var/lib/bramo/certificates")},
                 {"user", CertificateStore::Scope::User, root.UserData() + "/bramo/certificates"}};
    for (const auto& c : cases) {
        root.Environment().Set("BRAMO_ROLE", c.role);
        const QString certificate = MakeSelfSigned(QString("root-%1.der").arg(c.role), "Bramo Root");
        const QString thumbprint = OpenSslThumbprint(certificate, "DER");
        TestSupport::LogCapture log;

        EXPECT_EQ(InstallCertificate({"[Payload]/" + QFileInfo(certificate).fileName()},
                                     {Listed(certificate)}, manager.get(), QString()),
                  0);
        const QString stored = c.location + "/root/" + thumbprint + ".pem";
        EXPECT_EQ(StoredPath(c.scope, "root", thumbprint), stored);
        ASSERT_TRUE(QFileInfo(stored).isFile()) << stored.toStdString();
        EXPECT_EQ(OpenSslThumbprint(stored, "PEM"), thumbprint);
        EXPECT_TRUE(log.Contains("will be installed in the Trusted Root Certification Authority store."));

        EXPECT_EQ(InstallCertificate({certificate}, {Listed(certificate)}, manager.get(), QString()), 0);
        EXPECT_TRUE(log.Contains(QString("InstallCertificate: certificate (thumbprint: %1) was already "
                                         "installed - skip installation.")
                                     .arg(thumbprint)));
        EXPECT_EQ(QDir(c.location + "/root").entryList(QDir::Files).size(), 1);
    }
}

TEST_F(InstallCertificateTest, TheStoreFollowsTheCertificatesRole)
{
    root.Environment().Set("BRAMO_ROLE", "admin");
    TestSupport::TestCertificateAuthority authority(root.Path("ca"));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    const struct
    {
        QString source;
        const char* store;
    } cases[] = {{authority.RootCertificatePath(), "root"},
                 {authority.IntermediateCertificatePath(), "ca"},
                 {authority.CertificatePath(), "trustedpublisher"}};
    for (const auto& c : cases) {
        const QString path = payloadFolder + "/" + QString(c.store) + ".pem";
        ASSERT_TRUE(QFile::copy(c.source, path));
        EXPECT_EQ(InstallCertificate({path}, {Listed(path)}, manager.get(), QString()), 0) << c.store;
        EXPECT_TRUE(QFileInfo::exists(
            StoredPath(CertificateStore::Scope::Machine, c.store, OpenSslThumbprint(path, "PEM"))))
            << c.store;
    }
}

TEST_F(InstallCertificateTest, AFileThatDoesNotVerifyAgainstItsPayloadIsNeverImported)
{
    root.Environment().Set("BRAMO_ROLE", "admin");
    const QString tampered = MakeSelfSigned("tampered.der", "Tampered");
    const DataModel::Payload before = Listed(tampered);
    // Still a valid certificate, but not the one the package lists.
    MakeSelfSigned("tampered.der", "Tampered Again");
    const QString unlisted = MakeSelfSigned("unlisted.der", "Unlisted");
    const QString unchecked = MakeSelfSigned("unchecked.der", "Unchecked");
    const struct
    {
        QString path;
        QList<DataModel::Payload> payloads;
    } cases[] = {{tampered, {before}},
                 {unlisted, {before}},
                 {unlisted, {}},
                 {unchecked, {TestSupport::MakePayload("unchecked.der", {})}}};
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        EXPECT_NE(InstallCertificate({c.path}, c.payloads, manager.get(), QString()), 0)
            << c.path.toStdString();
        EXPECT_TRUE(log.Contains("InstallCertificate: certificate file is missing or corrupted."));
        EXPECT_FALSE(QFileInfo::exists(
            StoredPath(CertificateStore::Scope::Machine, "root", OpenSslThumbprint(c.path, "DER"))));
    }
}

TEST_F(InstallCertificateTest, FilesWithoutOneCertificateAreSkipped)
{
    TestSupport::TestCertificateAuthority authority(root.Path("ca"));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    const QString bundle = payloadFolder + "/bundle.pem";
    QFile first(authority.RootCertificatePath());
    QFile second(authority.IntermediateCertificatePath());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    TestSupport::WriteFile(bundle, first.readAll() + second.readAll());
    const QString garbage = payloadFolder + "/garbage.cer";
    TestSupport::WriteFile(garbage, "not a certificate");
    TestSupport::LogCapture log;

    EXPECT_EQ(InstallCertificate({bundle, garbage, payloadFolder + "/missing.der"},
                                 {Listed(bundle), Listed(garbage)}, manager.get(), QString()),
              0);
    EXPECT_TRUE(
        log.Contains(QString("InstallCertificate: skip %1 certificate in Pem format as it contains more "
                             "than one certificate.")
                         .arg(bundle)));
    EXPECT_TRUE(
        log.Contains(QString("InstallCertificate: %1 certificate format not recognized.").arg(garbage)));
    EXPECT_TRUE(log.Contains(QString("InstallCertificate: certificateFileName path %1 does not exist.")
                                 .arg(payloadFolder + "/missing.der")));
    EXPECT_TRUE(log.Contains("InstallCertificate: no certificates found to install."));
}

TEST_F(InstallCertificateTest, KnownThumbprintsCountOnlyInLowerCase)
{
    root.Environment().Set("BRAMO_ROLE", "admin");
    const QString upper = MakeSelfSigned("upper.der", "Upper");
    const QString lower = MakeSelfSigned("lower.der", "Lower");
    const QString known = OpenSslThumbprint(upper, "DER").toUpper() + ";" + OpenSslThumbprint(lower, "DER");

    EXPECT_EQ(InstallCertificate({upper, lower}, {Listed(upper), Listed(lower)}, manager.get(), known), 0);
    EXPECT_TRUE(QFileInfo::exists(
        StoredPath(CertificateStore::Scope::Machine, "root", OpenSslThumbprint(upper, "DER"))));
    EXPECT_FALSE(QFileInfo::exists(
        StoredPath(CertificateStore::Scope::Machine, "root", OpenSslThumbprint(lower, "DER"))));
}

TEST(CertificateStore, RefusesWhatIsNoStoreNameOrNoCertificate)
{
    TestSupport::TempSystemRoot root;
    CertificateStore store;
    QString error;
    EXPECT_FALSE(store.Import(CertificateStore::Scope::Machine, "../escape", QByteArray("x"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.Import(CertificateStore::Scope::Machine, "root", QByteArray("not der"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.Path("var/lib/bramo/certificates/root")));
}
