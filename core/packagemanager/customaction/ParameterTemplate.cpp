#include "core/packagemanager/customaction/ParameterTemplate.h"

#include "core/metavariables/NameResolver.h"

namespace BramoInstaller::PackageManagerCommon {

ParameterTemplate::ParameterTemplate(const QString& text, const QString& payloadFolder)
{
    QString literal;
    qsizetype copied = 0;
    for (const auto& marker : MetaVariables::NameResolver::FindMarkers(text)) {
        literal += QStringView(text).mid(copied, marker.begin - copied);
        copied = marker.end + 1;
        const QStringView name = QStringView(text).mid(marker.begin + 1, marker.end - marker.begin - 1);
        if (name == QLatin1String("Payload") && !payloadFolder.isEmpty()) {
            literal += payloadFolder;
            continue;
        }
        pieces.append(literal);
        literal.clear();
    }
    literal += QStringView(text).mid(copied);
    pieces.append(literal);
}

bool ParameterTemplate::Admits(const QString& value) const
{
    if (pieces.size() == 1) {
        return value == pieces.first();
    }
    const QString& head = pieces.first();
    const QString& tail = pieces.last();
    if (value.size() < head.size() + tail.size() || !value.startsWith(head) || !value.endsWith(tail)) {
        return false;
    }
    // The leftmost place of each middle piece leaves the most room for the rest, so a greedy search
    // decides the match without backtracking.
    qsizetype from = head.size();
    const qsizetype limit = value.size() - tail.size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype found = value.indexOf(pieces[i], from);
        if (found < 0 || found + pieces[i].size() > limit) {
            return false;
        }
        from = found + pieces[i].size();
    }
    return true;
}

bool ParameterTemplate::AdmitsAll(const QStringList& templates, const QStringList& values,
                                  const QString& payloadFolder)
{
    if (templates.size() != values.size()) {
        return false;
    }
    for (qsizetype i = 0; i < templates.size(); ++i) {
        if (!ParameterTemplate(templates[i], payloadFolder).Admits(values[i])) {
            return false;
        }
    }
    return true;
}

} // namespace BramoInstaller::PackageManagerCommon
