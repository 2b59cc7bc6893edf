/*
 * Pins what other code reaches in IInstaller at run time through Qt's meta-object system, where
 * the compiler cannot notice a change. The tests compare the enumerators, the type names known to
 * QMetaType, and the signals and slots with literal lists. Everything is read from static
 * meta-objects, so no installer is created. An intended change to the interface has to be repeated
 * in these lists.
 */
#include "installer/engine/IInstaller.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaType>

#include <utility>
#include <vector>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;

namespace {

// One enumeration with its keys in declaration order; the test compares by position, so a
// reordered entry fails even when its number is unchanged.
struct EnumCase
{
    const char* enumName;
    std::vector<std::pair<const char*, int>> values;
};

// Values are stored in files and statistics, and the front end and QML reach them by name.
const std::vector<EnumCase> enumCases = {
    {"ExecutionStatus",
     {{"Unknown", 0}, {"Success", 1}, {"Rollback", 2}, {"Fail", 3}, {"SuccessWithFail", 4}, {"Cancel", 5}}},
    {"UlvenorConsentStatus", {{"Unknown", 0}, {"Yes", 1}, {"No", 2}}},
    {"ProxyConfiguration", {{"SystemProxy", 0}, {"NoProxy", 1}, {"CustomProxy", 2}}},
    {"SetLocationStatus",
     {{"Changed", 0},
      {"Skipped", 1},
      {"FailedInternalError", 2},
      {"FailedDirectoryLocked", 3},
      {"FailedInsufficientPermissions", 4},
      {"FailedNoDirectory", 5},
      {"NotAllowedSymbolsInPath", 6},
      {"FailedDirectoryOccupied", 7}}},
};

} // namespace

TEST(InstallerEnums, AreKnownToTheMetaObjectSystemWithTheirStoredValues)
{
    // This is the meta-object of the namespace, which holds enumerations declared outside a class;
    // the signals test below uses the one of the class.
    const QMetaObject& meta = InstallClient::staticMetaObject;
    for (const EnumCase& expected : enumCases) {
        SCOPED_TRACE(expected.enumName);
        const int index = meta.indexOfEnumerator(expected.enumName);
        // An unknown name gives the index -1. The assertion stops the test there, before the index
        // is used.
        ASSERT_GE(index, 0);
        const QMetaEnum metaEnum = meta.enumerator(index);
        // Keeps values[i] in range below and also catches an added key: a seventh ExecutionStatus
        // fails here because six are listed.
        ASSERT_EQ(metaEnum.keyCount(), static_cast<int>(expected.values.size()));
        for (int i = 0; i < metaEnum.keyCount(); ++i) {
            EXPECT_STREQ(metaEnum.key(i), expected.values[i].first);
            EXPECT_EQ(metaEnum.value(i), expected.values[i].second);
        }
    }
    // Looks the enumeration up by its C++ type instead of its name, so the value 7 has to lead
    // back to the same key by this way as well.
    EXPECT_STREQ(QMetaEnum::fromType<SetLocationStatus>().valueToKey(
                     static_cast<int>(SetLocationStatus::FailedDirectoryOccupied)),
                 "FailedDirectoryOccupied");
}

// A queued connection copies its arguments and needs their types by the names written in the
// signal. An unregistered name shows up only at run time, when the connection or the call fails.
TEST(InstallerMetaTypes, QueuedSignalsFindTheirTypesByName)
{
    for (const char* name : {"SetLocationStatus", "QHash<QString,int64_t>", "QHash<QString, int64_t>",
                             "std::shared_ptr<IInstallProgressInfo>"}) {
        SCOPED_TRACE(name);
        // Normalising removes the space after the comma, so both spellings of the hash end in the
        // same lookup. An unknown name gives an invalid QMetaType.
        EXPECT_TRUE(QMetaType::fromName(QMetaObject::normalizedType(name)).isValid());
    }
    // The short name has to be an alias of the real type, not a second registration, or arguments
    // would not match between connections.
    EXPECT_EQ(QMetaType::fromName("SetLocationStatus"), QMetaType::fromType<SetLocationStatus>());
}

// The executors, the presenter and the workers connect to these by name and by index; a renamed or
// reordered signal, or a changed argument type, breaks them without a compile error.
TEST(IInstallerSignals, AreDeclaredInTheirOrderWithTheirArguments)
{
    // moc writes a signal whose last argument has a default as two neighbouring entries, the
    // longer first, such as PayloadDownloadFailed(QString,int) and PayloadDownloadFailed(QString).
    // Each entry takes an index of its own, so adding or removing a default also shifts the
    // signals after it. Signatures are normalised: a const reference is listed as the plain type.
    const QStringList expected = {
        "LoadProductUnifiedPackagesComplete(bool)",
        "currentProductChanged()",
        "InitializeDirectorySetter(Core::Utils::LocationInstances*,Core::Utils::BaseInstance*)",
        "InstallationDirectorySetRequested(ComponentGraph*,QString)",
        "InstallationLocationProcessed(SetLocationStatus,QString,QString,QString,MetaVariables::"
        "MetaVariablesManager*)",
        "InstallationLocationProcessed(SetLocationStatus,QString,QString,QString)",
        "InstallationLocationChanged()",
        "DownloadLocationProcessed(SetLocationStatus,QString)",
        "DownloadLocationChanged()",
        "ulvenorConsentStatusChanged()",
        "installModeChanged()",
        "CheckForProductUpdateInProgressChanged()",
        "PreRequisitesCheckAfterComponentSelection(MetaVariables::MetaVariablesManager*,ComponentGraph*,Core:"
        ":"
        "InstallMode,DataModel::PreRequisites)",
        "PreRequisitesCheckBeforeInstall(MetaVariables::MetaVariablesManager*,ComponentGraph*,Core::"
        "InstallMode,"
        "QHash<QString,int64_t>,DataModel::PreRequisites,Core::Utils::LocationInstances*)",
        "PrerequisitesChecked(DataModel::PreRequisiteSequence)",
        "DownloadProgress(qulonglong,qulonglong,qulonglong)", // moc writes quint64 so
        "DownloadRetrying()",
        "FileIntegrityCheckProgress(QString,int)",
        "StatisticsSendingStarted()",
        "StatisticsSendingFinished()",
        "connectionOk()",
        "connectionFailed()",
        "PayloadDownloadFailed(QString,int)",
        "PayloadDownloadFailed(QString)",
        "ReadyToStartInstallation(QStringList)",
        "installOperationStarted(std::shared_ptr<IInstallProgressInfo>,bool)",
        "WaitingForPackage(uchar)",
        "installationCompleted(ExecutionStatus)",
        "rollbackUnavailable()",
        "installOperationProgressChanged(uchar)",
        "installedProductsChanged()",
        "RequestComponentSelection(ComponentGraph*,Index,QList<Index>)",
        "RequestAllComponentsSelection(ComponentGraph*,bool)",
        "RequestAllComponentsSelection(ComponentGraph*)",
        "RequestComponentDeselection(ComponentGraph*,Index)",
        "TryComponentDeselection(ComponentGraph*,Index,QList<Index>)",
        "ComponentsSelectionChanged()",
        "ComponentsDeselectionTried(Index,QList<Index>,QList<Index>)",
        "ComponentsSizeChanged()",
        "StartCheckOfProductUpdate(ProductsPool*)",
        "StopCheckOfProductUpdate()",
        "StartOfProductUpdateDownload(Index)",
        "StopOfProductUpdateDownload()",
        "ResumeProductUpdateDownload()",
        "StartOfProductUpdateInstallation()",
        "CheckOfProductUpdateFinished(ExecutionStatus,QMap<Index,DataModel::Display>)",
        "ProductUpdateFinished(ExecutionStatus)",
        "UpdatePreventDowngradeStates(ComponentGraph*,Core::InstallMode,bool)",
        "SetIDEIntegrationAfterComponentSelection(ComponentGraph*,Core::InstallMode,Package*)",
        "ideIntegrationUpdated()",
        "eclipsePathChanged()",
        "eclipsePathProcessed()",
        "eclipsePathRejected(QString)",
        "xcodePathChanged()",
        "xcodePathRejected(QString)",
        "eclipseSourceChanged()",
        "xcodeSourceChanged()",
        "selectedVisualStudioVersionsChanged()",
        "selectedVisualStudioBuildToolsVersionsChanged()",
        "ProductDataLoadingStarted()",
    };
    const QMetaObject& meta = IInstaller::staticMetaObject;
    QStringList signalList;
    QStringList slotList;
    // Starting at methodOffset() leaves out the methods inherited from QObject, such as
    // destroyed().
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        // Whatever is not a signal goes to the second list, so a new invokable method would fail
        // the slot comparison too.
        const QMetaMethod method = meta.method(i);
        (method.methodType() == QMetaMethod::Signal ? signalList : slotList)
            << QString::fromLatin1(method.methodSignature());
    }
    // Whole lists are compared, so a signal that is missing, added or moved fails as surely as a
    // changed signature.
    EXPECT_EQ(signalList, expected);
    EXPECT_EQ(slotList, (QStringList{"SendStatistics(ExecutionStatus)", "ResetStatistics()",
                                     "OpenUserLogFile()", "CopyRemoveUserLogFiles(ExecutionStatus)",
                                     "StartInstallation()", "ResumeInstallation()"}));
}
