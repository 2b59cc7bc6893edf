/*
 * Checks the order in which ExecutionSequence runs and rolls back its steps, and which failure it
 * raises at the end. Fake steps write each call into a journal owned by the test and fail in a
 * chosen way. A table of cases compares the whole journal and the raised type and message, and a
 * separate test checks the class of the raised exception.
 */
#include "core/sequence/ExecutionSequence.h"
#include "core/exception/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Sequence;

namespace {

// Says how a fake step ends. The three Core values throw the same ChecksumException and differ
// only in what IsRollbackRequired and IsFailureReported answer afterwards; Foreign throws an
// exception from outside the CoreException family.
enum class Failure
{
    None,
    CoreRollback,
    CoreReported,
    CoreIgnored,
    Foreign,
};

// Records every call in a shared journal, so a test can check order across steps.
class RecordingStep : public ISequenceStep
{
public:
    // The journal is kept by reference, so it has to outlive the step. The tests declare it before
    // the sequence that owns the steps, which makes it the last to be destroyed.
    RecordingStep(int index, Failure failure, std::vector<std::string>& journal, bool rollbackThrows = false)
        : index(index), failure(failure), journal(journal), rollbackThrows(rollbackThrows)
    {
    }

    void Execute() override
    {
        // Written before a possible throw, so a failing step still shows up in the journal.
        journal.push_back("exec" + std::to_string(index));
        switch (failure) {
        case Failure::None:
            return;
        case Failure::Foreign:
            throw std::runtime_error("not ours");
        default:
            throw ChecksumException(QStringLiteral("step %1 failed").arg(index));
        }
    }
    void Rollback() override
    {
        // Also written first: a rollback that breaks must still be seen to have started.
        journal.push_back("rollback" + std::to_string(index));
        if (rollbackThrows) {
            throw std::runtime_error("rollback broke");
        }
    }
    QString GetName() override { return QStringLiteral("step-%1").arg(index); }
    // CoreIgnored answers false both here and in IsFailureReported, which marks a failure that
    // alone neither rolls back nor raises.
    bool IsRollbackRequired() override { return failure == Failure::CoreRollback; }
    bool IsFailureReported() override { return failure == Failure::CoreReported; }

private:
    int index;
    Failure failure;
    std::vector<std::string>& journal;
    bool rollbackThrows;
};

struct SequenceCase
{
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<Failure> steps;
    // Index of the step whose Rollback throws; -1 equals no index, so no rollback breaks.
    int rollbackThrowsAt;
    std::vector<std::string> expectedJournal;
    bool expectThrow;
    // Read only when expectThrow is true, as is the message. ChecksumException is expected to
    // report 11, and a foreign exception 0.
    int expectedType;
    const char* expectedMessage;
};

class ExecutionSequenceTest : public ::testing::TestWithParam<SequenceCase>
{
};

} // namespace

TEST_P(ExecutionSequenceTest, RunsRollsBackAndRaisesAsRecorded)
{
    const SequenceCase& c = GetParam();
    std::vector<std::string> journal;
    ExecutionSequence sequence;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        sequence.AddStep(std::make_unique<RecordingStep>(static_cast<int>(i), c.steps[i], journal,
                                                         static_cast<int>(i) == c.rollbackThrowsAt));
    }
    if (!c.expectThrow) {
        EXPECT_NO_THROW(sequence.Execute());
    } else {
        // An exception that is not a CoreException passes this handler and fails the test, so the
        // foreign case also proves that the failure was wrapped.
        try {
            sequence.Execute();
            ADD_FAILURE() << "no exception";
        } catch (const CoreException& e) {
            EXPECT_EQ(e.GetType(), c.expectedType);
            EXPECT_EQ(e.GetMessage(), QString::fromLatin1(c.expectedMessage));
        }
    }
    // Compared as a whole, so a missing, extra or misplaced call fails the case.
    EXPECT_EQ(journal, c.expectedJournal);
}

// With four steps and CoreRollback at index 2, exec3 never appears and the rollbacks run 2, 1, 0,
// starting with the failed step itself. With CoreReported then CoreIgnored, both steps run and the
// message is that of step 1: a later ignored failure replaces the recorded one, though alone it
// would raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutionSequenceTest,
    ::testing::Values(SequenceCase{"Empty", {}, -1, {}, false, 0, ""},
                      SequenceCase{
                          "AllSucceed", {Failure::None, Failure::None}, -1, {"exec0", "exec1"}, false, 0, ""},
                      SequenceCase{"ThirdStepFailsWithRollback",
                                   {Failure::None, Failure::None, Failure::CoreRollback, Failure::None},
                                   -1,
                                   {"exec0", "exec1", "exec2", "rollback2", "rollback1", "rollback0"},
                                   true,
                                   11,
                                   "step 2 failed"},
                      SequenceCase{"RollbackThatThrowsDoesNotStopEarlierRollbacks",
                                   {Failure::None, Failure::None, Failure::CoreRollback},
                                   1,
                                   {"exec0", "exec1", "exec2", "rollback2", "rollback1", "rollback0"},
                                   true,
                                   11,
                                   "step 2 failed"},
                      SequenceCase{"ReportedFailureRunsOnAndFailsAtTheEnd",
                                   {Failure::CoreReported, Failure::None},
                                   -1,
                                   {"exec0", "exec1"},
                                   true,
                                   11,
                                   "step 0 failed"},
                      SequenceCase{"LastRecordedFailureWins",
                                   {Failure::CoreReported, Failure::CoreIgnored},
                                   -1,
                                   {"exec0", "exec1"},
                                   true,
                                   11,
                                   "step 1 failed"},
                      SequenceCase{"IgnoredFailureOnlyLogs",
                                   {Failure::CoreIgnored, Failure::None},
                                   -1,
                                   {"exec0", "exec1"},
                                   false,
                                   0,
                                   ""},
                      // A failure outside the exception family must not leave the earlier steps applied.
                      SequenceCase{"ForeignExceptionRollsBackAsTypeZero",
                                   {Failure::None, Failure::Foreign, Failure::None},
                                   -1,
                                   {"exec0", "exec1", "rollback1", "rollback0"},
                                   true,
                                   0,
                                   "not ours"}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(ExecutionSequence, RaisesTheMostDerivedRecordedClass)
{
    std::vector<std::string> journal;
    ExecutionSequence sequence;
    sequence.AddStep(std::make_unique<RecordingStep>(0, Failure::None, journal));
    sequence.AddStep(std::make_unique<RecordingStep>(1, Failure::CoreRollback, journal));
    // The table above catches the base class and would not notice a copy cut down to
    // CoreException. This one demands that the derived class survives being recorded and raised
    // again.
    EXPECT_THROW(sequence.Execute(), ChecksumException);
}
