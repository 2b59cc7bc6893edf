// The usage-data consent: the status the front end asks for, the file that keeps it between runs and the
// notice shown with the question.

#include "installer/engine/Installer.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/statistics/NetworkSource.h"
#include "installer/engine/UlvenorConsentFile.h"
#include "installer/operations/ConvertEnumToString.h"
#include "installer/packages/Product.h"

namespace BramoInstaller::InstallClient {

namespace {

// The numbers repeat the values of UlvenorConsentStatus and have to follow them: status 2 is
// logged as "No". The table is built on first use and shared afterwards.
const QHash<QString, int>& ConsentStatusNames()
{
    static const QHash<QString, int> names{
        {QStringLiteral("Unknown"), 0}, {QStringLiteral("Yes"), 1}, {QStringLiteral("No"), 2}};
    return names;
}

// Logs the path template, because no resolved path exists when the resolving itself has failed.
void LogResolveFailure(const Core::CoreException& error)
{
    Core::LogError(QStringLiteral("Exception occured during resolve of path to Ulvenor file '%1': '%2'")
                       .arg(UlvenorConsentFile::PathTemplate(), error.GetMessage()));
}

} // namespace

UlvenorConsentStatus Installer::GetUlvenorConsentStatus()
{
    return consentStatus;
}

// The flag set here is what lets SaveUlvenorConsentStatusFile write. Setting the current status
// again neither raises the flag nor sends the signal.
void Installer::SetUlvenorConsentStatus(UlvenorConsentStatus status)
{
    if (status == consentStatus) {
        return;
    }
    consentStatus = status;
    consentChanged = true;
    Q_EMIT ulvenorConsentStatusChanged();
}

// Both conditions must hold: the active product's manifest asks for the default, and the network
// source is the internal one. The source is not queried when the manifest says no, and without a
// product or manifest the answer is false.
bool Installer::IsDefaultUlvenorConsentOnBramoNetwork()
{
    if (activeProduct == nullptr || activeProduct->GetManifest() == nullptr) {
        return false;
    }
    return activeProduct->GetManifest()->GetDefaultUlvenorConsentOnBramoNetwork() &&
           Core::Stat::ExternalSource() == Core::Stat::NetworkSourceInternal;
}

// The file is consulted only while the status is Unknown, so an answer already given in this run
// is not overwritten. Whatever happens with the file, the resulting status is logged at the end.
void Installer::LoadUlvenorConsentStatusFile(bool keepUnknownWhenMissing)
{
    if (consentStatus == UlvenorConsentStatus::Unknown) {
        try {
            const QString path = UlvenorConsentFile::ResolvePath(metaVariables.get());
            // Holds the file's answer apart from the member, which takes it over only for the
            // result Read.
            UlvenorConsentStatus read = consentStatus;
            switch (UlvenorConsentFile::Read(path, read)) {
            case UlvenorConsentFile::ReadResult::Missing:
                if (keepUnknownWhenMissing) {
                    Core::LogInfo(
                        QStringLiteral("Loading Ulvenor consent status failed: file '%1' is not found. "
                                       "Leaving Ulvenor consent status 'Unknown'.")
                            .arg(path));
                } else {
                    // Marked as changed, so that the next save writes a file where none was found.
                    // With keepUnknownWhenMissing neither member is touched, and the question
                    // stays open.
                    consentStatus = UlvenorConsentStatus::No;
                    consentChanged = true;
                    Core::LogInfo(
                        QStringLiteral("Loading Ulvenor consent status failed: file '%1' is not found. "
                                       "Set Ulvenor consent status to 'No'.")
                            .arg(path));
                }
                break;
            // A file that exists but cannot be opened leaves the status Unknown, unlike a missing
            // one, which may turn it into No.
            case UlvenorConsentFile::ReadResult::Unreadable:
                Core::LogError(
                    QStringLiteral("Loading Ulvenor status failed: cannot open file '%1' for reading")
                        .arg(path));
                break;
            case UlvenorConsentFile::ReadResult::Unrecognised:
                break;
            case UlvenorConsentFile::ReadResult::Read:
                consentStatus = read;
                // An answer that came from the file also counts as a change, so the next save
                // writes it back.
                consentChanged = true;
                Core::LogInfo(
                    QStringLiteral("Loading Ulvenor consent status '%1' from file '%2'")
                        .arg(read == UlvenorConsentStatus::Yes ? QStringLiteral("Yes") : QStringLiteral("No"),
                             path));
                break;
            }
        } catch (const Core::CoreException& error) {
            LogResolveFailure(error);
        }
    }
    const int value = static_cast<int>(consentStatus);
    try {
        Core::LogUserInfo(QStringLiteral("Ulvenor consent status is '%1'")
                              .arg(ConvertEnumToString(value, ConsentStatusNames())));
    } catch (const Core::CoreException&) {
        // If the status has no name to convert to, its number is logged instead, so the line for
        // the user is written either way.
        Core::LogUserInfo(QStringLiteral("Ulvenor consent status is '%1'").arg(value));
    }
}

// Writes only after a change, so repeated calls without a new status leave the file alone.
void Installer::SaveUlvenorConsentStatusFile()
{
    if (!consentChanged) {
        return;
    }
    // A failed save is not retried until the status changes again.
    consentChanged = false;
    QString path;
    try {
        path = UlvenorConsentFile::ResolvePath(metaVariables.get());
    } catch (const Core::CoreException& error) {
        LogResolveFailure(error);
        return;
    }
    // The success messages below are reached only after a completed write.
    if (!UlvenorConsentFile::Write(path, consentStatus)) {
        return;
    }
    switch (consentStatus) {
    case UlvenorConsentStatus::Yes:
        Core::LogInfo(QStringLiteral("Saving Ulvenor consent status 'Yes' to file '%1'").arg(path));
        break;
    case UlvenorConsentStatus::No:
        Core::LogInfo(QStringLiteral("Saving Ulvenor consent status 'No' to file '%1'").arg(path));
        break;
    // Reached when the status was set back to Unknown, for example from Yes, which raises the flag
    // like any other change. The member itself stays Unknown.
    default:
        Core::LogWarning(
            QStringLiteral("Ulvenor consent status is 'Unknown'. Saving 'No' to file '%1' instead")
                .arg(path));
        break;
    }
}

QString Installer::GetUlvenorConsentHtmlText()
{
    return consentHtmlText;
}

QString Installer::GetUlvenorConsentText()
{
    return consentText;
}

} // namespace BramoInstaller::InstallClient
