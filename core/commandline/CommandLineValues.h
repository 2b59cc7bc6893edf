#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace BramoInstaller::Core::CommandLine {

/// How a `components` value selects components.
enum class CommandLineComponentsKind : int
{
    All = 0,
    Default = 1,
    List = 2,
    Invalid = 3,
    AllModified = 4,
    DefaultModified = 5,
};

/// A parsed `components` value: the listed ids (additions for the modified kinds) and the excluded ids.
struct CommandLineComponents
{
    CommandLineComponentsKind kind = CommandLineComponentsKind::Invalid;
    QStringList components;
    QStringList excluded;
};

/// A parsed `proxy` value; an empty host means the value is not usable.
struct CommandLineProxy
{
    QString host;
    /// 0 when not given or not a valid port.
    std::uint16_t port = 0;
    QString user;
    QString password;
};

/// Pairs of (text to replace, replacement) from a `download-url-replacement` value.
using UrlReplacements = QList<std::pair<QString, QString>>;

/// Answers of the EULA and yes/no options.
enum Answer : int
{
    AnswerNone = 0,
    AnswerAccept = 1,
    AnswerYes = 1,
    AnswerDecline = 2,
    AnswerNo = 2,
};

} // namespace BramoInstaller::Core::CommandLine
