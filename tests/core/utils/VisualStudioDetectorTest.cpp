/*
 * Feeds VisualStudioDetector with instance files in a temporary store and checks the resulting
 * list and log. A test takes a base record from Community2022, changes the fields it cares about
 * and writes it to the store; UpdateInstances then reads the store, and GetInstances hands out the
 * result. The temporary root and the files must be in place before UpdateInstances runs. Loading
 * is all or nothing: one bad file fails the update and leaves the list empty, though instances
 * read before it are already in the log.
 */
#include "core/utils/VisualStudioDetector.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"
#include "tests/support/VisualStudioInstanceFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller::Core::Utils;
using namespace BramoInstaller::TestSupport;

namespace {

// The place where the detector looks unless BRAMO_VS_INSTANCES_DIR names another. A new
// TempSystemRoot does not contain this folder, which the test of the missing store relies on.
QString InstancesFolder(const TempSystemRoot& root)
{
    return root.Path("var/lib/bramo/visualstudio/instances");
}

// The id also ends the installation path, so "a" gives /opt/vs/a and the instances can be told
// apart by either. Fields not set here, such as the state, keep the defaults of the struct.
VisualStudioTestInstance Community2022(const QString& id)
{
    VisualStudioTestInstance instance;
    instance.instanceId = id;
    instance.installationVersion = "17.9.34607.119";
    instance.displayName = "Visual Studio Community 2022";
    instance.installationPath = "/opt/vs/" + id;
    instance.packages = {"Microsoft.VisualStudio.Component.VC.CoreIde", "Microsoft.Net.Component.4.8.SDK"};
    return instance;
}

TEST(VisualStudioDetector, AMissingInstanceStoreFailsToLoadTheConfiguration)
{
    TempSystemRoot root;
    LogCapture log;
    VisualStudioDetector detector;
    // A missing store is a failure, whereas the existing but empty store of the next test is a
    // success with no instances.
    EXPECT_FALSE(detector.UpdateInstances());
    EXPECT_TRUE(detector.GetInstances().isEmpty());
    EXPECT_TRUE(log.Messages().contains("<VisualStudioDetector> failed to load configuration library"));
}

TEST(VisualStudioDetector, AnEmptyStoreListsNothingAndDumpsNothing)
{
    TempSystemRoot root;
    QDir().mkpath(InstancesFolder(root));
    LogCapture log;
    VisualStudioDetector detector;
    EXPECT_TRUE(detector.UpdateInstances());
    EXPECT_TRUE(detector.GetInstances().isEmpty());
    EXPECT_TRUE(log.Messages().contains(
        "<VisualStudioDetector> Started update the information of Visual Studio Instances"));
    EXPECT_TRUE(log.Messages().contains(
        "<VisualStudioDetector> Completed update the information of Visual Studio Instances"));
    EXPECT_FALSE(log.Contains("Instance info"));
}

TEST(VisualStudioDetector, ReadsEachInstanceAndDumpsItsRecord)
{
    TempSystemRoot root;
    WriteVisualStudioInstance(InstancesFolder(root), Community2022("a-complete"));
    VisualStudioTestInstance partial = Community2022("b-partial");
    // The state is a set of flags: 1 stands for the local data (the path), 2 for the registered
    // data (product and packages). 3 has both, but is still not the value of a complete install.
    partial.state = 3;
    partial.isComplete = false;
    WriteVisualStudioInstance(InstancesFolder(root), partial);
    LogCapture log;
    VisualStudioDetector detector;
    ASSERT_TRUE(detector.UpdateInstances());

    // This copy of the list has to stay alive as long as the reference into it below is used.
    const QList<VisualStudioInstance> instances = detector.GetInstances();
    ASSERT_EQ(instances.size(), 2);
    const VisualStudioInstance& complete = instances[0];
    EXPECT_EQ(complete.GetInstanceId(), "a-complete");
    EXPECT_EQ(complete.GetDisplayName(), "Visual Studio Community 2022");
    EXPECT_EQ(complete.GetInstallationVersion(), "17.9.34607.119");
    EXPECT_EQ(complete.GetInstallationPath(), "/opt/vs/a-complete");
    EXPECT_TRUE(complete.IsComplete());
    // The base record's state has all bits set, so both the local and the registered fields are
    // read.
    EXPECT_EQ(complete.GetState(), 0xFFFFFFFFu);
    EXPECT_EQ(complete.GetProductId(), "Microsoft.VisualStudio.Product.Community");
    EXPECT_EQ(complete.GetProductPath(), "Common7/IDE/devenv");
    ASSERT_EQ(complete.GetPackages().size(), 2);
    EXPECT_EQ(complete.GetPackageVersion("Microsoft.Net.Component.4.8.SDK"), "1.0");
    EXPECT_TRUE(complete.HasPackage("Microsoft.VisualStudio.Component.VC.CoreIde"));
    EXPECT_FALSE(instances[1].IsComplete());

    const QStringList messages = log.Messages();
    // QStringList counts entries that match as a whole, so 2 means one headline for each instance.
    EXPECT_EQ(messages.count("**************** Instance info *****************"), 2);
    EXPECT_TRUE(messages.contains("InstallationState  : The instance represents a complete install"));
    // The partial instance gets the label with nothing after it. The blank behind the colon is
    // part of the entry and must stay, because whole entries are compared.
    EXPECT_TRUE(messages.contains("InstallationState  : "));
    EXPECT_TRUE(messages.contains("InstanceId         : b-partial"));
    EXPECT_TRUE(messages.contains("IsComplete         : false"));
}

TEST(VisualStudioDetector, StateFlagsDecideWhichFieldsAreRead)
{
    TempSystemRoot root;
    VisualStudioTestInstance registeredOnly = Community2022("registered-only");
    registeredOnly.state = 2;
    WriteVisualStudioInstance(InstancesFolder(root), registeredOnly);
    VisualStudioTestInstance localOnly = Community2022("local-only");
    localOnly.state = 1;
    WriteVisualStudioInstance(InstancesFolder(root), localOnly);

    VisualStudioDetector detector;
    ASSERT_TRUE(detector.UpdateInstances());
    const QList<VisualStudioInstance> instances = detector.GetInstances();
    ASSERT_EQ(instances.size(), 2);
    // The registered one was written first, yet the local one is listed first: the order follows
    // the names, not the time of writing.
    EXPECT_EQ(instances[0].GetInstanceId(), "local-only");
    EXPECT_EQ(instances[0].GetInstallationPath(), "/opt/vs/local-only");
    // With flag 1 alone the product and package fields stay empty and the update still succeeds.
    // With flag 2 alone it is the path that stays empty.
    EXPECT_TRUE(instances[0].GetProductId().isEmpty());
    EXPECT_TRUE(instances[0].GetProductPath().isEmpty());
    EXPECT_TRUE(instances[0].GetPackages().isEmpty());
    EXPECT_TRUE(instances[1].GetInstallationPath().isEmpty());
    EXPECT_EQ(instances[1].GetPackages().size(), 2);
}

TEST(VisualStudioDetector, AFailureOnALaterInstanceDropsTheWholeList)
{
    // One broken second file: the label names the case in a failure message, secondFile is written
    // as it stands, and report is the log entry that must appear.
    struct Case
    {
        const char* label;
        QByteArray secondFile;
        QString report;
    };
    // Each text fails at the field its report names. The first one also lacks the display name and
    // the state, so its report shows that the id is checked before them. In the package case the
    // list is there, but its one entry is an empty object.
    const QList<Case> cases = {
        {"no id", R"({"installationVersion": "16.0"})", "<VisualStudioDetector> Failed to get InstanceId"},
        {"no state",
         R"({"instanceId": "b", "installationVersion": "16.0", "displayName": "x", "isComplete": true,
             "isLaunchable": true})",
         "<VisualStudioDetector> Failed to get State"},
        {"local without path",
         R"({"instanceId": "b", "installationVersion": "16.0", "displayName": "x", "isComplete": true,
             "isLaunchable": true, "state": 1})",
         "<VisualStudioDetector> Error: failed to get InstallationPath"},
        {"bad package list",
         R"({"instanceId": "b", "installationVersion": "16.0", "displayName": "x", "isComplete": true,
             "isLaunchable": true, "state": 2, "productId": "p", "productPath": "q", "packages": [{}]})",
         "<VisualStudioDetector> Error: failed to get Packages"},
        {"not json", "{ broken", "<VisualStudioDetector> Failed to enumerate all instances"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Each case gets a new root, so no files of the case before are left in the store.
        TempSystemRoot root;
        WriteVisualStudioInstance(InstancesFolder(root), Community2022("a"));
        // The broken file sits between two good ones: "a" is read and dumped, "b" fails, and "c"
        // must not be reached.
        WriteFile(InstancesFolder(root) + "/b.json", entry.secondFile);
        WriteVisualStudioInstance(InstancesFolder(root), Community2022("c"));
        LogCapture log;
        VisualStudioDetector detector;
        EXPECT_FALSE(detector.UpdateInstances());
        // Instance "a" was read without error, as its dump in the log shows, but it must not
        // remain in the list after the failure.
        EXPECT_TRUE(detector.GetInstances().isEmpty());
        EXPECT_TRUE(log.Messages().contains(entry.report));
        EXPECT_TRUE(log.Messages().contains("InstanceId         : a"));
        EXPECT_FALSE(log.Messages().contains("InstanceId         : c"));
    }
}

TEST(VisualStudioDetector, TheInstanceStoreCanBeMovedAndPackageIdsMatchExactly)
{
    TempSystemRoot root;
    QTemporaryDir elsewhere;
    VisualStudioTestInstance instance = Community2022("moved");
    instance.packages = {"microsoft.visualstudio.component.vc.coreide"};
    WriteVisualStudioInstance(elsewhere.path(), instance);
    // The default folder is never made in this test, so a successful update with one instance
    // proves that the variable was followed. It has to be set before UpdateInstances.
    root.Environment().Set("BRAMO_VS_INSTANCES_DIR", elsewhere.path().toUtf8());

    VisualStudioDetector detector;
    ASSERT_TRUE(detector.UpdateInstances());
    ASSERT_EQ(detector.GetInstances().size(), 1);
    // The stored id differs in letter case alone, and that is enough for no match. Asking for the
    // version of an unmatched package gives an empty string.
    EXPECT_FALSE(detector.GetInstances()[0].HasPackage("Microsoft.VisualStudio.Component.VC.CoreIde"));
    EXPECT_TRUE(detector.GetInstances()[0]
                    .GetPackageVersion("Microsoft.VisualStudio.Component.VC.CoreIde")
                    .isEmpty());
}

} // namespace
