#include "OperationRun.h"

#include "core/log/Log.h"
#include "installer/operations/UpdatePackageStateOperation.h"
#include "installer/packages/Product.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace BramoInstaller::InstallClient::Operations {
namespace {

using Status = OperationCompletionStatus;

// The installed state recorded for the product's own entry, or "missing".
QString RecordedProductState(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("no file");
    }
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& entry : state.value(QStringLiteral("packages")).toArray()) {
        if (entry.toObject().value(QStringLiteral("type")).toString() == QLatin1String("product")) {
            return entry.toObject().value(QStringLiteral("installState")).toString();
        }
    }
    return QStringLiteral("missing");
}

class UpdatePackageStateOperationTest : public TestSupport::StudioPackageTest
{
protected:
    void SetUp() override
    {
        StudioPackageTest::SetUp();
        ASSERT_TRUE(log.IsOpen());
        package = LoadStudio(false);
        product = std::make_unique<Product>(package, package->GetPackages().front().get());
        ASSERT_EQ(product->LoadGraph(), Core::ReturnCode::Success);
        rootNode = product->GetGraph()->root;
    }

    std::unique_ptr<UpdatePackageStateOperation> Make(bool onExecution, const QString& path,
                                                      Package* target = nullptr)
    {
        auto operation = std::make_unique<UpdatePackageStateOperation>(
            QStringLiteral("update_state.operation.1"), QStringLiteral("Updating package state..."), rootNode,
            target != nullptr ? target : package, onExecution);
        operation->SetStateManifestPath(path);
        return operation;
    }

    TestSupport::LogCapture log;
    Package* package = nullptr;
    std::unique_ptr<Product> product;
    ComponentNode* rootNode = nullptr;
};

TEST_F(UpdatePackageStateOperationTest, AnInstalledProductHasItsStateWritten)
{
    rootNode->installState = ComponentData::Installed;
    const QString path = root.Path(QStringLiteral("cache/state.json"));
    const std::unique_ptr<UpdatePackageStateOperation> operation = Make(true, path);
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_EQ(RecordedProductState(path), QStringLiteral("Installed"));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("Updating components states of 'bramo.studio.product,v=24.1.0.118,l=en-us'.")));
    EXPECT_EQ(operation->GetProgressInfo()->GetText(), QStringLiteral("Updating package state..."));
}

TEST_F(UpdatePackageStateOperationTest, ARemovedProductWritesNothing)
{
    rootNode->installState = ComponentData::NotInstalled;
    const QString path = root.Path(QStringLiteral("cache/state.json"));
    const std::unique_ptr<UpdatePackageStateOperation> operation = Make(true, path);
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(UpdatePackageStateOperationTest, ARollbackStateIsWrittenOnlyOnRollback)
{
    rootNode->installState = ComponentData::Installed;
    const QString path = root.Path(QStringLiteral("cache/state.json"));
    const std::unique_ptr<UpdatePackageStateOperation> operation = Make(false, path);
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
    EXPECT_EQ(RecordedProductState(path), QStringLiteral("Installed"));
}

// A run that wrote the state and is then rolled back leaves the file as the run found it: the state the
// product had before, or no file for a product that was not there.
TEST_F(UpdatePackageStateOperationTest, ARolledBackWriteLeavesTheStateAsItWasFound)
{
    rootNode->installState = ComponentData::Installed;
    const QString path = root.Path(QStringLiteral("cache/state.json"));
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "with a state before" : "without a state before");
        QFile::remove(path);
        const QByteArray before = "{\"installState\": \"before\"}";
        if (existed) {
            TestSupport::WriteFile(path, before);
        }
        const std::unique_ptr<UpdatePackageStateOperation> operation = Make(true, path);
        TestSupport::OperationRun run(*operation);
        EXPECT_EQ(run.Execute(), QList<Status>{Status::Success});
        EXPECT_EQ(RecordedProductState(path), QStringLiteral("Installed"));
        EXPECT_EQ(run.Rollback(), QList<Status>{Status::Success});
        ASSERT_EQ(QFileInfo::exists(path), existed);
        if (existed) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before);
        }
    }
}

TEST_F(UpdatePackageStateOperationTest, AFailingWriteOnlyDowngradesTheRun)
{
    rootNode->installState = ComponentData::Installed;
    // A file where the state's folder should be.
    TestSupport::WriteFile(root.Path(QStringLiteral("blocked")), "file");
    const std::unique_ptr<UpdatePackageStateOperation> operation =
        Make(true, root.Path(QStringLiteral("blocked/state.json")));
    TestSupport::OperationRun run(*operation);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::SuccessWithFail});
}

TEST_F(UpdatePackageStateOperationTest, AMissingPackageManifestFailsTheStepButNeverThrows)
{
    rootNode->installState = ComponentData::Installed;
    const QString path = root.Path(QStringLiteral("cache/state.json"));
    // A package whose manifest lost its signature cannot give its manifest (the loaded one keeps its copy).
    ASSERT_TRUE(QFile::remove(studio->ManifestPath() + QStringLiteral(".sig")));
    Package unsigned_(studio->ManifestPath(), installer);
    for (const bool onExecution : {true, false}) {
        SCOPED_TRACE(onExecution ? "execution" : "rollback");
        const std::unique_ptr<UpdatePackageStateOperation> operation = Make(onExecution, path, &unsigned_);
        TestSupport::OperationRun run(*operation);
        QList<Status> reports;
        EXPECT_NO_THROW(reports = onExecution ? run.Execute() : run.Rollback());
        EXPECT_EQ(reports, QList<Status>{onExecution ? Status::Fail : Status::SuccessWithFail});
    }
    EXPECT_TRUE(log.Contains(QStringLiteral("<UpdatePackageStateOperation>: Cannot load package manifest.")));
    EXPECT_FALSE(QFileInfo::exists(path));

    UpdatePackageStateOperation orphan(QStringLiteral("update_state.operation.2"),
                                       QStringLiteral("Updating..."), rootNode, nullptr, true);
    TestSupport::OperationRun run(orphan);
    EXPECT_EQ(run.Execute(), QList<Status>{Status::Fail});
}

} // namespace
} // namespace BramoInstaller::InstallClient::Operations
