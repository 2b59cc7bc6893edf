#include "installer/models/TextToken.h"

#include <QJSEngine>

namespace BramoInstaller::InstallClient::UI {

TextToken::TextToken(const QString& url, const QString& userText, QObject* parent)
    : QObject(parent), url(url), userText(userText)
{
    // The lists that hold tokens own them; QML only borrows the raw pointers inside role values.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

} // namespace BramoInstaller::InstallClient::UI
