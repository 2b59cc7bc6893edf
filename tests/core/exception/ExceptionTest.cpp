#include "core/exception/Exceptions.h"
#include "core/types/CoreEnums.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

#include <functional>
#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;

namespace {

struct ExceptionCase
{
    int code;
    std::function<void()> raiseOne;
    std::function<bool(const CoreException&)> isExactClass;
};

template <typename T> ExceptionCase Case(int code)
{
    return {code, [] { throw T(QStringLiteral("boom")); },
            [](const CoreException& e) {
                return dynamic_cast<const T*>(&e) != nullptr;
            }};
}

std::vector<ExceptionCase> AllClasses()
{
    return {
        Case<CoreException>(0),
        Case<ArgumentException>(1),
        Case<InvalidOperationException>(2),
        Case<RebootRequiredException>(3),
        Case<LogicErrorException>(4),
        Case<IndexOutOfRangeException>(5),
        Case<IDEIntegrationErrorException>(6),
        Case<MalformedPackageException>(7),
        Case<UnsatisfiedDependencyException>(8),
        Case<DataIntegrityViolationException>(9),
        Case<SignatureException>(10),
        Case<ChecksumException>(11),
        Case<PackageManagerCommon::DB::DBFormatException>(12),
        Case<IO::IOException>(13),
        Case<IO::FileNotFoundException>(14),
        Case<Database::SqliteException>(15),
        Case<Json::JsonParseException>(16),
        Case<ManifestSchemaException>(17),
        Case<PackageManagerException>(18),
        Case<MsiCoexistenceException>(19),
        Case<CustomActionStepException>(20),
        Case<CustomActionStepPrepareException>(21),
        Case<DependencyValidationStepException>(22),
        Case<InstallPathsVerificationStepException>(23),
        Case<InstallPathsVerificationStepIncorrectPathException>(24),
        Case<InstallPathsVerificationStepNonWritableException>(25),
        Case<InstallPathsVerificationStepDiskSpaceException>(26),
        Case<PayloadValidationStepException>(27),
        Case<ShortcutStepException>(28),
        Case<InstallUnitProcessingStepException>(29),
        Case<InstallUnitProcessingStepArgumentException>(30),
        Case<InstallUnitProcessingStepIOException>(31),
        Case<InstallUnitProcessingStepIOFileNotFoundException>(32),
        Case<InstallUnitProcessingStepDataIntegrityViolationException>(33),
        Case<InstallUnitProcessingStepMalformedPackageException>(34),
        Case<InstallUnitProcessingStepRebootRequiredException>(35),
    };
}

} // namespace

TEST(ExceptionFamily, EveryClassAnswersItsOwnCodeAndSurvivesRaiseCloneAndThrowByType)
{
    for (const ExceptionCase& c : AllClasses()) {
        SCOPED_TRACE(c.code);
        try {
            c.raiseOne();
            FAIL() << "nothing thrown";
        } catch (const CoreException& caught) {
            EXPECT_EQ(caught.GetType(), c.code);
            EXPECT_EQ(caught.GetMessage(), QStringLiteral("boom"));

            // Raised again through the base reference, the most-derived class comes back.
            try {
                caught.raise();
            } catch (const CoreException& again) {
                EXPECT_TRUE(c.isExactClass(again));
                EXPECT_EQ(again.GetType(), c.code);
            }

            const std::unique_ptr<CoreException> copy(caught.clone());
            EXPECT_TRUE(c.isExactClass(*copy));
            EXPECT_EQ(copy->GetType(), c.code);
        }

        try {
            ThrowByType(c.code, QStringLiteral("recorded"));
        } catch (const CoreException& recorded) {
            EXPECT_TRUE(c.isExactClass(recorded));
            EXPECT_EQ(recorded.GetType(), c.code);
            EXPECT_EQ(recorded.GetMessage(), QStringLiteral("recorded"));
        }
    }
}

TEST(ExceptionFamily, CodeThatOnlyKnowsStdExceptionReadsTheMessageAsUtf8)
{
    // A worker's catch-all or a test framework reports what(); it must carry the message, non-ASCII
    // included, also for a derived class and for a copy raised again.
    const QString message = QStringLiteral("Ordner \u00fcberf\u00fcllt: /opt/\u0431\u0440\u0430\u043c\u043e");
    for (const ExceptionCase& c : AllClasses()) {
        SCOPED_TRACE(c.code);
        try {
            ThrowByType(c.code, message);
        } catch (const std::exception& caught) {
            EXPECT_EQ(QString::fromUtf8(caught.what()), message);
            const auto* typed = dynamic_cast<const CoreException*>(&caught);
            ASSERT_NE(typed, nullptr);
            const std::unique_ptr<CoreException> copy(typed->clone());
            try {
                copy->raise();
            } catch (const std::exception& again) {
                EXPECT_EQ(QString::fromUtf8(again.what()), message);
            }
        }
    }
}

TEST(ExceptionFamily, DerivedCodesAreNotTheBaseCodes)
{
    EXPECT_EQ(ChecksumException(QString()).GetType(), 11);
    EXPECT_EQ(PackageManagerCommon::DB::DBFormatException(QString()).GetType(), 12);
    EXPECT_THROW(ThrowByType(32, QString()), InstallUnitProcessingStepException);
}

TEST(ExceptionFamily, FileNotFoundKeepsItsPathThroughCloneAndRaise)
{
    const IO::FileNotFoundException original(QStringLiteral("missing"), QStringLiteral("/opt/a/b.txt"));
    const std::unique_ptr<CoreException> copy(original.clone());
    auto* typed = dynamic_cast<IO::FileNotFoundException*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetFilePath(), QStringLiteral("/opt/a/b.txt"));
    EXPECT_EQ(typed->GetMessage(), QStringLiteral("missing"));

    try {
        static_cast<const CoreException&>(original).raise();
    } catch (const IO::FileNotFoundException& e) {
        EXPECT_EQ(e.GetFilePath(), QStringLiteral("/opt/a/b.txt"));
    }
}

TEST(ExceptionFamily, ThrowByTypeRebuildsFromTheMessageAlone)
{
    try {
        ThrowByType(14, QStringLiteral("gone"));
    } catch (const IO::FileNotFoundException& e) {
        EXPECT_TRUE(e.GetFilePath().isEmpty());
    }
    try {
        ThrowByType(15, QStringLiteral("db"));
    } catch (const Database::SqliteException& e) {
        EXPECT_EQ(e.GetErrorCode(), 0);
        EXPECT_EQ(e.GetExtendedErrorCode(), 0);
        EXPECT_TRUE(e.GetErrorText().isEmpty());
    }
}

TEST(ExceptionFamily, UnknownCodesThrowThePlainBaseWithTheCode)
{
    for (int code : {36, -1, 1000}) {
        try {
            ThrowByType(code, QStringLiteral("ignored"));
        } catch (const CoreException& e) {
            EXPECT_EQ(e.GetType(), 0);
            EXPECT_EQ(e.GetMessage(), QStringLiteral("Unknown exception type: %1").arg(code));
        }
    }
}

TEST(ReturnCodes, NameTableHoldsEveryValueOnce)
{
    const auto& names = ReturnCodeNames();
    EXPECT_EQ(names.size(), 27);
    EXPECT_EQ(ReturnCodeToString(ReturnCode::PackageManagerInstallUnitProcessingIOError),
              QStringLiteral("PackageManagerInstallUnitProcessingIOError"));
    EXPECT_EQ(ReturnCodeToString(static_cast<ReturnCode>(18)),
              QStringLiteral("PackageManagerInstallUnitProcessingIOError"));
    EXPECT_EQ(ReturnCodeToString(static_cast<ReturnCode>(19)),
              QStringLiteral("PackageManagerInstallUnitProcessingFileNotFoundError"));
    EXPECT_EQ(names.value(QStringLiteral("PackageManagerDBFormatError")), 26);
    EXPECT_EQ(names.value(QStringLiteral("Success")), 0);
}

TEST(InstallModes, NameTableUsesLowerCamelTexts)
{
    const struct
    {
        InstallMode mode;
        const char* text;
    } cases[] = {{InstallMode::None, "none"},
                 {InstallMode::Install, "install"},
                 {InstallMode::Modify, "modify"},
                 {InstallMode::Repair, "repair"},
                 {InstallMode::Remove, "remove"},
                 {InstallMode::Download, "download"},
                 {InstallMode::ConsoleWriter, "consoleWriter"},
                 {InstallMode::Update, "update"}};
    EXPECT_EQ(InstallModeNames().size(), 8);
    for (const auto& c : cases) {
        EXPECT_EQ(InstallModeToString(c.mode), QString::fromLatin1(c.text));
    }
}

TEST(CoreEnums, AreKnownToTheMetaObjectSystem)
{
    const QMetaEnum returnCodes = QMetaEnum::fromType<ReturnCode>();
    EXPECT_STREQ(returnCodes.valueToKey(4), "AdminRightsRequired");
    EXPECT_STREQ(QMetaEnum::fromType<InstallMode>().valueToKey(6), "ConsoleWriter");
    EXPECT_STREQ(returnCodes.scope(), "BramoInstaller::Core");
}
