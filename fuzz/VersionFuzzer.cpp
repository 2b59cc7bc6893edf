#include "core/exception/CoreException.h"
#include "core/manifest/VersionRangeText.h"
#include "core/version/Version.h"
#include "core/version/VersionRange.h"
#include "fuzz/support/FuzzInput.h"

#include <cstdlib>
#include <optional>

using namespace BramoInstaller;

namespace {

std::optional<Core::Version> ReadVersion(const QString& text)
{
    try {
        Core::Version version(text);
        version.ToString();
        version.ToShortString();
        version.IsNull();
        version.IsMinimal();
        version.IsMaximal();
        return version;
    } catch (const Core::CoreException&) {
        return std::nullopt;
    }
}

std::optional<Core::VersionRange> ReadRange(const QString& text)
{
    try {
        const Core::VersionRange range = DataModel::ParseVersionRangeText(text);
        range.ToString();
        range.ToHumanReadableString();
        return range;
    } catch (const Core::CoreException&) {
        return std::nullopt;
    }
}

} // namespace

// Version and version-range texts, one per line: each is read as a version, an Eclipse version and a range
// (bracket notation or a bare version); each version is compared with the one before and matched against
// every range. A version printed and read again must equal itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<Core::Version> previous;
    QList<Core::VersionRange> ranges;
    for (const QString& line : Fuzz::InputLines(data, size)) {
        try {
            Core::Version::ConvertFromEclipseVersion(line).ToString();
        } catch (const Core::CoreException&) {
        }
        if (const auto range = ReadRange(line)) {
            ranges.append(*range);
            ReadRange(range->ToString());
        }
        const auto version = ReadVersion(line);
        if (!version) {
            continue;
        }
        const auto printed = ReadVersion(version->ToString());
        if (!printed || *printed != *version) {
            std::abort();
        }
        if (previous) {
            const bool less = *previous < *version;
            if (less && (*version < *previous || *previous == *version || *previous >= *version)) {
                std::abort();
            }
        }
        Core::VersionRange::MatchVersionRange(*version, ranges);
        previous = version;
    }
    return 0;
}
