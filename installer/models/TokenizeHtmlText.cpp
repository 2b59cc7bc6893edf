/*
 * Cuts a text into tokens by searching for one complete anchor after another, splitting the
 * stretches between them into words. Whatever follows the last complete anchor is treated as words
 * too.
 */
#include "installer/models/TokenizeHtmlText.h"

namespace BramoInstaller::InstallClient::UI {

const QString htmlLinkStart = QStringLiteral("<a href=\"");
const QString htmlLinkMiddle = QStringLiteral("\">");
const QString htmlLinkEnd = QStringLiteral("</a>");

namespace {

void AppendWords(QList<std::shared_ptr<TextToken>>& tokens, const QString& text)
{
    // Only the space separates: a tab or line break stays inside its word, and runs of spaces
    // yield no empty tokens.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        tokens.append(std::make_shared<TextToken>(QString(), word));
    }
}

} // namespace

QList<std::shared_ptr<TextToken>> TokenizeHtmlText(const QString& text)
{
    QList<std::shared_ptr<TextToken>> tokens;
    qsizetype consumed = -1; // the last character already taken
    for (;;) {
        const qsizetype start = text.indexOf(htmlLinkStart, consumed + 1);
        // Each mark is sought behind the one before it, and a missing mark carries -1 through to
        // end, which stops the loop.
        const qsizetype middle = start < 0 ? -1 : text.indexOf(htmlLinkMiddle, start + htmlLinkStart.size());
        const qsizetype end = middle < 0 ? -1 : text.indexOf(htmlLinkEnd, middle + htmlLinkMiddle.size());
        if (end < 0) {
            break;
        }
        AppendWords(tokens, text.mid(consumed + 1, start - consumed - 1));
        const qsizetype urlStart = start + htmlLinkStart.size();
        const qsizetype textStart = middle + htmlLinkMiddle.size();
        tokens.append(std::make_shared<TextToken>(text.mid(urlStart, middle - urlStart),
                                                  text.mid(textStart, end - textStart)));
        // With end at 20 and a closing mark of 4 characters this is 23, so the next search starts
        // at 24.
        consumed = end + htmlLinkEnd.size() - 1;
    }
    AppendWords(tokens, text.mid(consumed + 1));
    return tokens;
}

} // namespace BramoInstaller::InstallClient::UI
