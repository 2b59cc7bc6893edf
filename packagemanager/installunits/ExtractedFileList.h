#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::InstallUnits {

/// The list of paths an archive unit extracted into one installation folder, one path per line. A path that
/// holds a control character (a line break above all) or begins with a double quote is written quoted, with C
/// escapes ("\n", "\t", "\\", "\"", "\xHH"), so that no name can ever read back as another path or as
/// two; every other path stays plain, as older lists hold them, and both forms are read back.
class ExtractedFileList
{
public:
    /// Replaces the file with the list (an empty file for an empty list), creating its folder; never writes
    /// through a link at the file's name. Throws IO::IOException.
    static void Save(const QList<QString>& paths, const QString& file);
    /// Reads the list; throws as LoadFromFile does (IO::FileNotFoundException for a missing file).
    static QList<QString> Load(const QString& file);

    /// The name of the list of the installation folder in the package's cache folder. One package may be
    /// installed into several folders (for other products); each folder keeps a list of its own, so that
    /// an installation elsewhere never takes the files of this one off its list.
    static QString FileNameFor(const QString& installFolder);

    static QString Encode(const QString& path);
    /// The path of one line; a quoted line with a broken escape is kept as it stands.
    static QString Decode(const QString& line);
};

} // namespace BramoInstaller::InstallUnits
