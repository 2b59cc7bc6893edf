/*
 * Turns each text into a list of tokens once, when the texts are set, and serves each list as a
 * single row value. A model reset surrounds the replacement, so attached views drop their old
 * rows.
 */
#include "installer/models/HtmlTextModel.h"

#include "installer/models/TokenizeHtmlText.h"

namespace BramoInstaller::InstallClient::UI {

HtmlTextModel::HtmlTextModel(QObject* parent) : QAbstractListModel(parent) {}

void HtmlTextModel::SetParagraphs(const QStringList& texts)
{
    beginResetModel();
    paragraphs.clear();
    for (const QString& text : texts) {
        paragraphs.append(TokenizeHtmlText(text));
    }
    endResetModel();
}

int HtmlTextModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(paragraphs.size());
}

QVariant HtmlTextModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= paragraphs.size() || role != WordsRole) {
        return {};
    }
    // The tokens are handed out as plain pointers while the paragraphs keep ownership, so a caller
    // must not hold them across SetParagraphs.
    QList<QObject*> words;
    for (const auto& token : paragraphs.at(index.row())) {
        words.append(token.get());
    }
    return QVariant::fromValue(words);
}

QHash<int, QByteArray> HtmlTextModel::roleNames() const
{
    return {{WordsRole, QByteArrayLiteral("Words")}};
}

} // namespace BramoInstaller::InstallClient::UI
