/*
 * Expands [name] markers by recursion. Resolve copies the plain text and calls ResolveName for
 * each marker; ResolveName gets the value from the environment and passes it back to Resolve,
 * since it may hold markers too. Both share resolvedValues, which saves repeated work, and
 * namesInProgress, which detects loops. The first failure ends the whole resolution.
 */
#include "core/metavariables/NameResolver.h"

#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"

namespace BramoInstaller::MetaVariables {

namespace {

using Marker = NameResolver::Marker;

// A marker is '[', one or more characters other than ']', and ']': the leftmost match of \[([^\]]+)\].
Marker FindMarker(const QString& text, qsizetype from)
{
    for (qsizetype open = text.indexOf(QLatin1Char('['), from); open >= 0;
         open = text.indexOf(QLatin1Char('['), open + 1)) {
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        // No ']' follows this '[', so none follows a later one either.
        if (close < 0) {
            break;
        }
        // Empty brackets are plain text: in "[][a]" the pair at 0 and 1 is passed over and the
        // marker found is 2 to 4.
        if (close > open + 1) {
            return {open, close};
        }
    }
    return {};
}

void WarnUnresolved(const QString& name, bool loop)
{
    Core::LogWarning(
        QStringLiteral("<MetaVariablesManager> Cannot resolve variable '%1'. Resolving stops.").arg(name));
    if (loop) {
        Core::LogWarning(QStringLiteral("<MetaVariablesManager> Looping detected!"));
    }
}

} // namespace

NameResolver::NameResolver(MetaVariablesManager& environment) : environment(environment) {}

QList<Marker> NameResolver::FindMarkers(const QString& text)
{
    QList<Marker> markers;
    for (Marker marker = FindMarker(text, 0); marker.begin >= 0; marker = FindMarker(text, marker.end + 1)) {
        markers.append(marker);
    }
    return markers;
}

bool NameResolver::Resolve(const QString& text, QString& output)
{
    Marker marker = FindMarker(text, 0);
    if (marker.begin < 0) {
        output = text;
        return true;
    }
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (marker.begin >= 0) {
        QString value;
        if (!ResolveName(text.mid(marker.begin + 1, marker.end - marker.begin - 1), value)) {
            // The text is built in a local, so output is not written when a marker fails.
            return false;
        }
        result.append(QStringView(text).mid(copied, marker.begin - copied));
        result.append(value);
        // Example: "a[x]b" with x = "1" has its marker at 1 to 3. "a" and "1" are appended, copied
        // becomes 4, and the rest, "b", completes "a1b".
        copied = marker.end + 1;
        marker = FindMarker(text, copied);
    }
    result.append(QStringView(text).mid(copied));
    output = result;
    return true;
}

bool NameResolver::ResolveName(const QString& name, QString& output)
{
    const auto known = resolvedValues.constFind(name);
    if (known != resolvedValues.cend()) {
        output = *known;
        return true;
    }
    // With x = "[y]" and y = "[x]", resolving x leads to y and back to x, which is still in
    // progress, so the loop ends here.
    if (namesInProgress.contains(name)) {
        WarnUnresolved(name, true);
        return false;
    }
    const QVariant value = environment.GetValue(name, false);
    // Only null fails; a defined empty text simply removes the marker.
    if (value.isNull()) {
        WarnUnresolved(name, false);
        return false;
    }
    const QString text = value.toString();
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> '%1' is resolved to '%2'").arg(name, text));
    namesInProgress.insert(name);
    const bool ok = Resolve(text, output);
    // Removed once its value is done, so the same name can appear again elsewhere in the text
    // without counting as a loop.
    namesInProgress.remove(name);
    if (ok) {
        resolvedValues.insert(name, output);
    }
    return ok;
}

} // namespace BramoInstaller::MetaVariables
