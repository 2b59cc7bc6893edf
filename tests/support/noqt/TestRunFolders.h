#pragma once

#include "tests/support/noqt/TemporaryFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace BramoInstaller::TestSupport::NoQt {

/// The temporary folders of one run of a test program, made by its main before anything else: TMPDIR and the
/// user's runtime folder (XDG_RUNTIME_DIR, where the lock files live) point into a folder of the run's own,
/// which goes with everything in it when the object goes, so that nothing the tests or the programs they
/// start write to either is left in the temporary folder the run was given. A child that a test starts from
/// its own program (BRAMO_TEST_RUNTIME_DIR set) keeps its parent's folders, where the two are meant to meet.
class TestRunFolders
{
public:
    TestRunFolders();
    TestRunFolders(const TestRunFolders&) = delete;
    TestRunFolders& operator=(const TestRunFolders&) = delete;

    /// Has every test fail at the end of the run (in GoogleTest's global tear-down) when the run's TMPDIR
    /// still holds something: each test removes what it and its programs wrote there. Call after
    /// InitGoogleTest; does nothing in a child, whose folders are its parent's.
    void ExpectNothingLeftAfterTheTests();

    /// The names of the entries in the run's TMPDIR; empty in a child.
    std::vector<std::string> LeftInTemporaryFolder() const;

private:
    std::unique_ptr<TemporaryFolder> own;
};

} // namespace BramoInstaller::TestSupport::NoQt
