/*
 * Reports Visual Studio releases found running, with one result per id. Execute walks the ids of
 * the configured releases followed by OtherUsersId, reads the running flags from the metavariables
 * and stores a failure or a null result for each id it checks. Whether an id contains a known year
 * decides which flags are read and which description is chosen. GetPreRequisiteIds returns the
 * release ids only, so OtherUsersId shows up in the results of Execute but not there.
 */
#include "core/prerequisites/PreRequisiteVisualStudioRunning.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/strings/UserVisibleStringsBase.h"

namespace BramoInstaller::PreRequisiteManager {

using Strings = Core::UserVisibleStringsBase;

// Contains none of the Years, which is how Execute tells it from a release id. The part
// "OtherUsers" is also searched for there, so it has to stay in the text.
const QString PreRequisiteVisualStudioRunning::OtherUsersId =
    QStringLiteral("visualStudioRunning.OtherUsers");

namespace {

// Searched for inside the ids. A release added to ComposePreRequisiteIds needs its year here as
// well, or Execute would read the other-users flag for it and never report it.
const QStringList Years = {QStringLiteral("2017"), QStringLiteral("2019"), QStringLiteral("2022"),
                           QStringLiteral("2026")};

QString Translated(const QString& key)
{
    // The UTF-8 buffer is a temporary that lives until the end of this statement; keeping its
    // pointer in a variable first would leave it dangling. A null key, which a failed lookup in
    // descriptionKeys yields, is replaced by Strings::Null.
    return Strings::Translate(key.isNull() ? Strings::Null : key.toUtf8().constData());
}

QString Resolved(MetaVariables::MetaVariablesManager& manager, const QString& text)
{
    bool ok = false;
    return manager.ResolveAllNames(text, ok); // an unresolved text is shown as translated
}

} // namespace

// The keys of the description map consist of a mode word, then "Silent" if it applies, then
// "UnderAnotherUser" if it applies: four modes in four forms make 16 entries. GetDescription
// builds its keys in the same order, so a renamed key has to change in both places.
PreRequisiteVisualStudioRunning::PreRequisiteVisualStudioRunning(
    const QMap<QString, DataModel::PreRequisiteMessage>& messages, const QList<DataModel::IDE>& releaseList)
    : IPreRequisite(messages),
      descriptionKeys{
          {"Installation", Strings::PreRequisiteVisualStudioRunningDescriptionInstallation},
          {"Modification", Strings::PreRequisiteVisualStudioRunningDescriptionModification},
          {"Remove", Strings::PreRequisiteVisualStudioRunningDescriptionRemove},
          {"Repair", Strings::PreRequisiteVisualStudioRunningDescriptionRepair},
          {"InstallationUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionInstallationUnderAnotherUser},
          {"ModificationUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionModificationUnderAnotherUser},
          {"RemoveUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionRemoveUnderAnotherUser},
          {"RepairUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionRepairUnderAnotherUser},
          {"InstallationSilent", Strings::PreRequisiteVisualStudioRunningDescriptionInstallationSilent},
          {"ModificationSilent", Strings::PreRequisiteVisualStudioRunningDescriptionModificationSilent},
          {"RemoveSilent", Strings::PreRequisiteVisualStudioRunningDescriptionRemoveSilent},
          {"RepairSilent", Strings::PreRequisiteVisualStudioRunningDescriptionRepairSilent},
          {"InstallationSilentUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionInstallationSilentUnderAnotherUser},
          {"ModificationSilentUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionModificationSilentUnderAnotherUser},
          {"RemoveSilentUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionRemoveSilentUnderAnotherUser},
          {"RepairSilentUnderAnotherUser",
           Strings::PreRequisiteVisualStudioRunningDescriptionRepairSilentUnderAnotherUser}},
      releases(releaseList.cbegin(), releaseList.cend())
{
    SetExecuteAtModes({Core::InstallMode::Install, Core::InstallMode::Modify, Core::InstallMode::Repair,
                       Core::InstallMode::Remove});
    SetExecuteAtSequences({DataModel::PreRequisiteSequence::BeforeInstall});
    SetType(DataModel::PreRequisiteType::CriticalRetry);
}

bool PreRequisiteVisualStudioRunning::NeedToExecute(const Core::InstallMode& mode,
                                                    const DataModel::PreRequisiteSequence& sequence) const
{
    // Without configured releases nothing runs, not even the check for other users.
    return IPreRequisite::NeedToExecute(mode, sequence) && !releases.empty();
}

QList<QString> PreRequisiteVisualStudioRunning::ComposePreRequisiteIds() const
{
    QList<QString> ids;
    for (DataModel::IDE release : releases) {
        switch (release) {
        case DataModel::IDE::VS2017:
            ids.append(QStringLiteral("visualStudioRunning.2017"));
            break;
        case DataModel::IDE::VS2019:
            ids.append(QStringLiteral("visualStudioRunning.2019"));
            break;
        case DataModel::IDE::VS2022:
            ids.append(QStringLiteral("visualStudioRunning.2022"));
            break;
        case DataModel::IDE::VS2026:
            ids.append(QStringLiteral("visualStudioRunning.2026"));
            break;
        // A release without a case gets no id, so it is neither checked nor reported.
        default:
            break;
        }
    }
    return ids;
}

QSet<QString>
PreRequisiteVisualStudioRunning::GetPreRequisiteIds(const Core::InstallMode& mode,
                                                    const DataModel::PreRequisiteSequence& sequence) const
{
    // The same gate as in Execute, so no ids are announced for a mode or sequence in which Execute
    // would check none.
    if (!NeedToExecute(mode, sequence)) {
        return {};
    }
    const QList<QString> ids = ComposePreRequisiteIds();
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// An empty year selects the text about another user. The key is put together step by step, and the
// order of the steps must match the keys in the constructor.
QString PreRequisiteVisualStudioRunning::GetDescription(const Core::InstallMode& mode, bool silent,
                                                        const QString& year) const
{
    QString kind;
    switch (mode) {
    case Core::InstallMode::Install:
        kind = QStringLiteral("Installation");
        break;
    case Core::InstallMode::Modify:
        kind = QStringLiteral("Modification");
        break;
    case Core::InstallMode::Repair:
        kind = QStringLiteral("Repair");
        break;
    case Core::InstallMode::Remove:
        kind = QStringLiteral("Remove");
        break;
    // Other modes add no word, so the key is not in the map and the text falls back to
    // Strings::Null.
    default:
        break;
    }
    if (silent) {
        kind += QStringLiteral("Silent");
    }
    if (!year.isEmpty()) {
        // Silent Install with year 2022 looks up "InstallationSilent" and inserts 2022. Without a
        // year the key becomes "InstallationSilentUnderAnotherUser", and no year is inserted.
        return Translated(descriptionKeys.value(kind)).arg(year);
    }
    return Translated(descriptionKeys.value(kind + QStringLiteral("UnderAnotherUser")));
}

QHash<QString, PreRequisiteResult> PreRequisiteVisualStudioRunning::Execute(
    MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
    const DataModel::PreRequisiteSequence& sequence, const QSet<QString>& skipIds)
{
    QHash<QString, PreRequisiteResult> results;
    const QList<QString> ids = ComposePreRequisiteIds() << OtherUsersId;
    const QVariant consoleMode = manager.GetValue(QStringLiteral("ConsoleMode"), false);
    // A missing variable counts as not silent.
    const bool silent = consoleMode.isValid() && consoleMode.toBool();

    for (const QString& id : ids) {
        Core::LogInfo(QStringLiteral("Checked id = [%1]").arg(id));
        // A skipped id gets no entry at all. The first condition does not depend on the id, so
        // when it fails the returned hash is empty.
        if (!NeedToExecute(mode, sequence) || skipIds.contains(id)) {
            continue;
        }
        Core::LogInfo(
            QStringLiteral("PreRequisite for Visual Studio running begin [PreRequisiteVisualStudioRunning]"));
        QString year;
        for (const QString& candidate : Years) {
            if (id.contains(candidate)) {
                // Release ids end in their four-digit year: "visualStudioRunning.2022" gives 2022.
                // For OtherUsersId no candidate matches and the year stays empty.
                year = id.right(4);
                break;
            }
        }
        bool running = false;
        bool currentUser = false;
        if (!year.isEmpty()) {
            Core::LogInfo(QStringLiteral("Check for 'VS%1' running.").arg(year));
            // The year becomes part of the metavariable names, so each release has its own pair of
            // flags.
            const QString prefix = Core::Constants::VisualStudioPrefix + year;
            running = manager.GetValue(prefix + Core::Constants::RunningSuffix, false).toBool();
            currentUser =
                manager.GetValue(prefix + Core::Constants::RunningCurrentUserSuffix, false).toBool();
        } else {
            Core::LogInfo(QStringLiteral("Check for 'VS%1' running under other users.").arg(id.right(4)));
            // There is no current-user flag to read here; currentUser stays false and the test
            // below lets this id through by its name.
            running = manager.GetValue(Core::Constants::VS_Running_OtherUsers, false).toBool();
        }

        // A release id fails only if both flags are set. With running true and currentUser false
        // it passes, and an instance under another account is left to OtherUsersId.
        if (running && (currentUser || id.contains(QLatin1String("OtherUsers")))) {
            // The year is inserted first and metavariable names are resolved afterwards, in the
            // title as in the description.
            const QString title = Resolved(
                manager,
                Translated(QString::fromUtf8(Strings::PreRequisiteVisualStudioRunningTitle)).arg(year));
            const QString description = Resolved(manager, GetDescription(mode, silent, year));
            Core::LogUserInfo(
                QStringLiteral("PreRequisite for Visual Studio running with id = [%1] failed").arg(id));
            Core::LogUserInfo(QStringLiteral("Title [%1]").arg(title));
            Core::LogUserInfo(QStringLiteral("Description [%1]").arg(description));
            results.insert(id,
                           PreRequisiteResult(DataModel::PreRequisiteId(id, GetType()), title, description));
        } else {
            Core::LogUserInfo(
                QStringLiteral("PreRequisite for Visual Studio running with id = [%1] passed").arg(id));
            // The null entry records that the id was checked and met, unlike a skipped id, which
            // is absent from the hash.
            results.insert(id, PreRequisiteResult());
        }
        Core::LogInfo(
            QStringLiteral("PreRequisite for Visual Studio running end [PreRequisiteVisualStudioRunning]"));
    }
    return results;
}

} // namespace BramoInstaller::PreRequisiteManager
