/*
 * Drives Execute with a check that always throws and verifies that the exception is turned into a
 * failed result instead of escaping. The result keeps the id and severity of the check, and the
 * reason appears both in the description and in the log. A table runs this once with the project's
 * own exception and once with a standard one.
 */
#include "core/prerequisites/FixedPreRequisite.h"
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;

namespace {

// A check whose work throws what it is told to.
class ThrowingCheck : public FixedPreRequisite
{
public:
    // The severity is set here so that the test can find it again in the result, although Check
    // never gets to return one.
    explicit ThrowingCheck(bool core) : FixedPreRequisite({}), core(core)
    {
        SetType(PreRequisiteType::CriticalRetry);
    }
    // Differs from the id "throwing" in its first letter, so a title built from the id or a log
    // line built from the name would fail the test.
    QString GetName() const override { return "Throwing"; }

protected:
    QString ComposePreRequisiteId(const PreRequisiteSequence&) const override { return "throwing"; }
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager&, const InstallMode&,
                             const PreRequisiteSequence&, const QString&) override
    {
        if (core) {
            throw Core::CoreException("the volume went away");
        }
        throw std::runtime_error("out of handles");
    }

private:
    bool core;
};

TEST(FixedPreRequisite, ACheckThatThrowsIsRecordedAsFailedWithItsSeverity)
{
    const struct
    {
        // The reasons must repeat the texts thrown in Check word for word.
        bool core;
        const char* reason;
    } cases[] = {{true, "the volume went away"}, {false, "out of handles"}};
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        MetaVariables::MetaVariablesManager environment;
        ThrowingCheck check(c.core);
        const auto results = check.Execute(environment, InstallMode::Install,
                                           PreRequisiteSequence::AfterComponentSelection, {});
        // The entry must exist although Check returned nothing; without it a broken check would
        // look like one that was not due.
        ASSERT_EQ(results.keys(), QStringList{"throwing"});
        const PreRequisiteResult& result = results.value("throwing");
        EXPECT_FALSE(result.IsNull());
        EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
        EXPECT_EQ(result.GetPreRequisiteTitle(), "[PreRequisiteCheckNotPerformedTitle|Check[Throwing]]");
        EXPECT_EQ(result.GetPreRequisiteDescription(),
                  QStringLiteral("[PreRequisiteCheckNotPerformedDescription|Reason[%1]]").arg(c.reason));
        EXPECT_TRUE(
            log.Contains(QStringLiteral("PreRequisite throwing could not be performed: %1").arg(c.reason)));
    }
}

} // namespace
