#pragma once

#include <QObject>
#include <QString>

namespace BramoInstaller::InstallClient::UI {

/// One word or one link of a text that the wizard lays out as a flow of items. QML tells links from words
/// by an empty Url, and shows UserText as plain text in both cases: a token never carries markup that a
/// view would interpret.
class TextToken : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString UserText READ GetUserText CONSTANT)
    Q_PROPERTY(QString Url READ GetUrl CONSTANT)

public:
    TextToken(const QString& url, const QString& userText, QObject* parent = nullptr);

    QString GetUserText() const { return userText; }
    QString GetUrl() const { return url; }

private:
    const QString url;
    const QString userText;
};

} // namespace BramoInstaller::InstallClient::UI
