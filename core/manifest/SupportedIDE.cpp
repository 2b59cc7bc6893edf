/*
 * Turns the IDE name and version range of a manifest into typed values, and compares such pairs
 * for duplicate tests. Names are matched against a fixed table, apart from Eclipse, which is
 * recognised by a part of the text.
 */
#include "core/manifest/SupportedIDE.h"

#include "core/exception/LogicErrorException.h"

namespace BramoInstaller::DataModel {

namespace {

struct IDEEntry
{
    // Both names have to be in lower case, since SetIDE lowers its input before comparing.
    const char* shortName;
    const char* longName;
    IDE value;
};

const IDEEntry ideNames[] = {
    {"vs2010", "visualstudio2010", IDE::VS2010}, {"vs2013", "visualstudio2013", IDE::VS2013},
    {"vs2015", "visualstudio2015", IDE::VS2015}, {"vs2017", "visualstudio2017", IDE::VS2017},
    {"vs2019", "visualstudio2019", IDE::VS2019}, {"vs2022", "visualstudio2022", IDE::VS2022},
    {"vs2026", "visualstudio2026", IDE::VS2026}, {"xcode", nullptr, IDE::Xcode},
};

} // namespace

void SupportedIDE::SetIDE(const QString& text)
{
    // Eclipse comes in many packagings ("eclipse-cpp", "Eclipse IDE"); all count as Eclipse.
    if (text.contains(QLatin1String("eclipse"), Qt::CaseInsensitive)) {
        ide = IDE::Eclipse;
        return;
    }
    const QString lower = text.toLower();
    for (const IDEEntry& entry : ideNames) {
        // The whole text has to match: "VS2019" becomes "vs2019" and is found, while "vs2019 pro"
        // is not. The null test covers entries without a long name.
        if (lower == QLatin1String(entry.shortName) ||
            (entry.longName != nullptr && lower == QLatin1String(entry.longName))) {
            ide = entry.value;
            return;
        }
    }
    // Stored before the throw, so a caller that catches the exception does not find an earlier IDE
    // still set.
    ide = IDE::Unknown;
    throw Core::LogicErrorException(QStringLiteral("Incorrect IDE: ") + text);
}

bool ContainsSupportedIDE(const QList<SupportedIDE>& list, const SupportedIDE& ide)
{
    for (const SupportedIDE& existing : list) {
        if (existing.GetIDE() == ide.GetIDE() && existing.GetVersion() == ide.GetVersion()) {
            return true;
        }
    }
    return false;
}

void SupportedIDE::SetVersion(const QString& text)
{
    version = Core::VersionRange(text);
}

} // namespace BramoInstaller::DataModel
