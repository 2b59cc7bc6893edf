/*
 * Drives a sequence of three steps in which the second throws, and checks which steps are undone,
 * in what order, and which exception class reaches the caller. All three steps append to one
 * journal owned by the test, so calls on different steps compare as a single ordered list. The
 * rollback message is checked apart, in the captured log.
 */
#include "packagemanager/sequence/BaseSequenceStep.h"
#include "core/exception/InstallPathsVerificationStepDiskSpaceException.h"
#include "core/sequence/ExecutionSequence.h"
#include "packagemanager/DataManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace BramoInstaller::PackageManager::Sequence {
namespace {

// A step that only records what the sequence did with it, and fails when told to.
class RecordingStep : public BaseSequenceStep
{
public:
    // The journal is held by reference, so it has to outlive the step; the test declares it before
    // the sequence that owns the steps.
    RecordingStep(DataManager* data, const QString& name, QStringList& journal, bool fails)
        : BaseSequenceStep(data, name), journal(journal), fails(fails)
    {
    }
    void Execute() override
    {
        journal.append(QStringLiteral("execute ") + name);
        if (fails) {
            throw Core::InstallPathsVerificationStepDiskSpaceException(QStringLiteral("full"));
        }
    }
    void Rollback() override
    {
        journal.append(QStringLiteral("rollback ") + name);
        LogNothingToRollBack();
    }

private:
    QStringList& journal;
    bool fails;
};

TEST(BaseSequenceStepTest, AFailingStepRollsBackItselfAndTheEarlierStepsAndKeepsItsClass)
{
    TestSupport::LogCapture log;
    DataManager data;
    QStringList journal;
    Core::Sequence::ExecutionSequence sequence;
    sequence.AddStep(std::make_unique<RecordingStep>(&data, QStringLiteral("First"), journal, false));
    sequence.AddStep(std::make_unique<RecordingStep>(&data, QStringLiteral("Second"), journal, true));
    sequence.AddStep(std::make_unique<RecordingStep>(&data, QStringLiteral("Third"), journal, false));

    // Third appears nowhere in the journal: the sequence stops at Second, and a step that was not
    // executed is not rolled back.
    EXPECT_THROW(sequence.Execute(), Core::InstallPathsVerificationStepDiskSpaceException);
    EXPECT_EQ(journal, QStringList({QStringLiteral("execute First"), QStringLiteral("execute Second"),
                                    QStringLiteral("rollback Second"), QStringLiteral("rollback First")}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Rollback for Second. Nothing to do.")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Rollback for First. Nothing to do.")));
}

} // namespace
} // namespace BramoInstaller::PackageManager::Sequence
