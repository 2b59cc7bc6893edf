#pragma once

#include "tests/support/TextFile.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// What the recording stand-in of the usage-data library wrote to its log file (RECORDING_QARV_LOG).
class RecordingQarvLog
{
public:
    explicit RecordingQarvLog(const QString& path) : path(path) {}

    QString Path() const { return path; }
    /// The recorded calls without the attribute lines.
    QStringList Calls() const
    {
        QStringList calls;
        for (const QString& line : ReadLines(path)) {
            if (!line.startsWith(QStringLiteral("attr "))) {
                calls.append(line);
            }
        }
        return calls;
    }
    /// "type value" by key of every attribute recorded for the component.
    QMap<QString, QString> Attributes(const QString& component) const
    {
        QMap<QString, QString> attributes;
        const QString prefix = QStringLiteral("attr %1 ").arg(component);
        for (const QString& line : ReadLines(path)) {
            if (line.startsWith(prefix)) {
                const QString rest = line.mid(prefix.size());
                attributes.insert(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
            }
        }
        return attributes;
    }

private:
    QString path;
};

} // namespace BramoInstaller::TestSupport
