/*
 * Throws one exception of each kind, passes it through ThrowAsInstallUnitFailure and
 * ReportCurrentException, and checks that the exit code and the logged message still belong to the
 * original.
 */
#include "packagemanager/sequence/UnitFailure.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/exception/RebootRequiredException.h"
#include "packagemanager/ExceptionExitCode.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace BramoInstaller::PackageManager::Sequence {
namespace {

struct FailureCase
{
    const char* name;
    // Throws the exception under test; a function, since each case throws a different type.
    std::function<void()> raise;
    int exitCode;
};

// A unit's failure keeps its kind through the install-unit classes, and so decides Mervik's exit code.
class UnitFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(UnitFailureTest, KeepsTheMessageAndGetsTheExitCodeOfItsKind)
{
    TestSupport::LogCapture log;
    // No case expects -1, so an exception lost on the way fails the test.
    int exitCode = -1;
    try {
        // What the inner handler throws is not caught by the same try again, so it takes the outer
        // one to receive the converted failure.
        try {
            GetParam().raise();
        } catch (const Core::CoreException& failure) {
            ThrowAsInstallUnitFailure(failure);
        }
    } catch (...) {
        // Takes no argument and works on the exception being handled, so it has to be called
        // inside the catch block.
        exitCode = static_cast<int>(ReportCurrentException());
    }
    EXPECT_EQ(exitCode, GetParam().exitCode);
    // Every case throws the same words, so one check serves them all.
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: the unit's own words")));
}

// The last case stands for kinds without a code of their own, which end with 12. The closing
// function names each test after its case; GoogleTest needs these names to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitFailureTest,
    ::testing::Values(
        FailureCase{"Argument", [] { throw Core::ArgumentException(QStringLiteral("the unit's own words")); },
                    17},
        FailureCase{"InputOutput",
                    [] { throw Core::IO::IOException(QStringLiteral("the unit's own words")); }, 18},
        FailureCase{"FileNotFound",
                    [] { throw Core::IO::FileNotFoundException(QStringLiteral("the unit's own words")); },
                    19},
        FailureCase{
            "DataIntegrity",
            [] { throw Core::DataIntegrityViolationException(QStringLiteral("the unit's own words")); }, 20},
        FailureCase{"MalformedPackage",
                    [] { throw Core::MalformedPackageException(QStringLiteral("the unit's own words")); },
                    21},
        FailureCase{"RebootRequired",
                    [] { throw Core::RebootRequiredException(QStringLiteral("the unit's own words")); }, 22},
        FailureCase{"AnyOther",
                    [] { throw Core::InvalidOperationException(QStringLiteral("the unit's own words")); },
                    12}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::PackageManager::Sequence
