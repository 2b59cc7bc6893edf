/*
 * Pins down the rules that a check inherits from its base: the modes and sequences in which it
 * runs, its default severity, and that copies carry these settings along. A minimal subclass makes
 * the inherited getters and setters public and derives its only id from NeedToExecute, so the
 * tests can compare the rule and its visible effect. No check is executed here.
 */
#include "core/prerequisites/IPreRequisite.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using PreRequisiteManager::IPreRequisite;
using PreRequisiteManager::PreRequisiteResult;

namespace {

// The least check: one id, produced whenever the base rules let it run.
class AllowedCheck : public IPreRequisite
{
public:
    explicit AllowedCheck(const QMap<QString, DataModel::PreRequisiteMessage>& messages)
        : IPreRequisite(messages)
    {
    }

    // The id follows the base rule alone: it is there exactly when NeedToExecute agrees, which the
    // table test below relies on.
    QSet<QString> GetPreRequisiteIds(const InstallMode& mode,
                                     const PreRequisiteSequence& sequence) const override
    {
        return NeedToExecute(mode, sequence) ? QSet<QString>{"allowed"} : QSet<QString>{};
    }
    QHash<QString, PreRequisiteResult> Execute(MetaVariables::MetaVariablesManager&, const InstallMode&,
                                               const PreRequisiteSequence&, const QSet<QString>&) override
    {
        return {};
    }
    QString GetName() const override { return "Allowed"; }

    using IPreRequisite::GetExecuteAtModes;
    using IPreRequisite::GetExecuteAtSequences;
    using IPreRequisite::GetMessages;
    using IPreRequisite::GetType;
    using IPreRequisite::NeedToExecute;
    using IPreRequisite::SetExecuteAtModes;
    using IPreRequisite::SetExecuteAtSequences;
    using IPreRequisite::SetType;
};

TEST(IPreRequisite, ABaseRunsAfterComponentSelectionForTheFourChangingModes)
{
    // No setter is called and the object is const, so what is read here are the defaults.
    const AllowedCheck check({});
    EXPECT_EQ(check.GetExecuteAtModes(), (QList<InstallMode>{InstallMode::Install, InstallMode::Modify,
                                                             InstallMode::Repair, InstallMode::Remove}));
    EXPECT_EQ(check.GetExecuteAtSequences(),
              QList<PreRequisiteSequence>{PreRequisiteSequence::AfterComponentSelection});
    EXPECT_EQ(check.GetType(), PreRequisiteType::Warning);

    const struct
    {
        // The sequence is a plain number so that the table can also hold 3, which is written as a
        // cast elsewhere in these tests. As AfterComponentSelection is the only default sequence,
        // it has to be the 1 in the rows that run.
        InstallMode mode;
        int sequence;
        bool runs;
    } cases[] = {
        {InstallMode::Install, 1, true},  {InstallMode::Remove, 1, true},   {InstallMode::Install, 0, false},
        {InstallMode::Install, 2, false}, {InstallMode::Install, 3, false}, {InstallMode::Download, 1, false},
        {InstallMode::Update, 1, false},  {InstallMode::None, 1, false},
    };
    for (const auto& c : cases) {
        const auto sequence = static_cast<PreRequisiteSequence>(c.sequence);
        // A failure prints the mode and sequence numbers, since the loop gives no other hint as to
        // which row it was.
        EXPECT_EQ(check.NeedToExecute(c.mode, sequence), c.runs) << int(c.mode) << "/" << c.sequence;
        EXPECT_EQ(check.GetPreRequisiteIds(c.mode, sequence).isEmpty(), !c.runs);
    }
}

TEST(IPreRequisite, ACheckKeepsItsOwnRulesWhenCopied)
{
    QMap<QString, DataModel::PreRequisiteMessage> messages;
    messages.insert("allowed", DataModel::PreRequisiteMessage());
    AllowedCheck check(messages);
    // Mode, sequences and severity all differ from the defaults, so a copy that lost one of them
    // and fell back would be noticed.
    check.SetExecuteAtModes({InstallMode::Update});
    check.SetExecuteAtSequences({PreRequisiteSequence::BeforeInstall, static_cast<PreRequisiteSequence>(3)});
    check.SetType(PreRequisiteType::CriticalRetry);

    // Starts without messages and with default rules, so the assignment has to replace everything.
    AllowedCheck copy({});
    copy = check;
    const AllowedCheck constructed(check);
    // Assignment and copy construction are tested alike. The cast is needed because one pointer is
    // to a const object and the other is not, and the braced list must have a single element type.
    for (const AllowedCheck* c : {static_cast<const AllowedCheck*>(&copy), &constructed}) {
        EXPECT_EQ(c->GetMessages().keys(), QStringList{"allowed"});
        EXPECT_TRUE(c->NeedToExecute(InstallMode::Update, static_cast<PreRequisiteSequence>(3)));
        // BeforeInstall is one of the copied sequences, so only the mode can be the reason for
        // refusing: Install was replaced by Update.
        EXPECT_FALSE(c->NeedToExecute(InstallMode::Install, PreRequisiteSequence::BeforeInstall));
        EXPECT_EQ(c->GetType(), PreRequisiteType::CriticalRetry);
    }
}

} // namespace
