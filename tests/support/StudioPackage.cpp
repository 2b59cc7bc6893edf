/*
 * Builds the signed package folder in a single pass of the constructor, working from the inside
 * out. Component manifests come first, then the two manifests that list them by checksum, and the
 * package manifest last, because it carries the checksum of the finished content.json. The
 * validity flag is threaded through these steps: after one failed signature the later calls to
 * WriteSigned are skipped, so their files are not written either. The JSON values are copies, so
 * each edited child has to be put back into its parent before the parent is serialized.
 */
#include "tests/support/StudioPackage.h"

#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BramoInstaller::TestSupport {

namespace {

QJsonObject ReadObject(const QString& path)
{
    QFile file(path);
    // An unreadable file, broken JSON or a top-level array all give an empty object, not an error.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QJsonArray AsArray(const QJsonValue& value)
{
    // A manifest may write a single payload as a bare object instead of a list. Wrapping it gives
    // callers one shape to edit, and a missing value becomes an empty list.
    if (value.isArray()) {
        return value.toArray();
    }
    return value.isObject() ? QJsonArray{value} : QJsonArray();
}

QByteArray Indented(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

QStringList StudioPackage::ComponentIds()
{
    return {QStringLiteral("bramo.runtime"), QStringLiteral("bramo.studio.core"),
            QStringLiteral("bramo.studio.docs"), QStringLiteral("bramo.studio.eclipse"), ProductId()};
}

StudioPackage::StudioPackage(const TempSystemRoot& root, TestCertificateAuthority& authority,
                             const QString& withoutManifestOf, const QString& productFolder)
    : fixture(root), authority(authority)
{
    valid = fixture.IsValid();
    // Writes the component's manifest and answers its entry with the manifest and signature payloads first.
    const auto listed = [&](QJsonObject entry) {
        const QString id = entry.value(QStringLiteral("id")).toString();
        const QString name = id + QStringLiteral(".manifest.json");
        // The manifest is the entry as it stood before its own payloads were added, since a file
        // cannot contain its own checksum. The same bytes are written and hashed, so the two
        // cannot differ.
        const QByteArray bytes = Indented(entry);
        valid = valid && WriteSigned(name, bytes);
        QJsonArray payloads = AsArray(entry.value(QStringLiteral("payloads")));
        // The component left out still gets its manifest and signature on disk; just the listing
        // is missing. Prepending the signature first and the manifest second gives the order
        // manifest, signature, original payloads. The signature's size is read from disk, so
        // signing has to come before this.
        if (id != withoutManifestOf) {
            payloads.prepend(QJsonObject{{QStringLiteral("fileName"), name + QStringLiteral(".sig")},
                                         {QStringLiteral("size"), QFile(Path(name + ".sig")).size()}});
            payloads.prepend(QJsonObject{{QStringLiteral("fileName"), name},
                                         {QStringLiteral("size"), bytes.size()},
                                         {QStringLiteral("sha256"), Sha256Hex(bytes)}});
        }
        entry.insert(QStringLiteral("payloads"), payloads);
        return entry;
    };

    QJsonObject package = ReadObject(Path(QStringLiteral("product.json")));
    QJsonArray products = package.value(QStringLiteral("packages")).toArray();
    // Needs at least one package in product.json; the first one is taken as the product.
    QJsonObject product = products.first().toObject();
    product.insert(QStringLiteral("type"), QStringLiteral("product"));
    if (!productFolder.isEmpty()) {
        const QJsonObject roles{{QStringLiteral("perMachine"), productFolder},
                                {QStringLiteral("perUser"), productFolder}};
        product.insert(QStringLiteral("installDir"),
                       QJsonObject{{QStringLiteral("id"), QStringLiteral("studio.root")},
                                   {QStringLiteral("linux"), roles}});
    }
    // This copy has the new type and folder but no manifest payloads: listed works on its own
    // copy, and its result goes to extras.json alone.
    products.replace(0, product);
    package.insert(QStringLiteral("packages"), products);

    const QJsonObject extras{{QStringLiteral("id"), QStringLiteral("bramo.studio.extras")},
                             {QStringLiteral("version"), ProductVersion()},
                             {QStringLiteral("type"), QStringLiteral("contentmanifest")},
                             {QStringLiteral("manifestVersion"), QStringLiteral("1.3")},
                             {QStringLiteral("packages"), QJsonArray{listed(product)}}};
    valid = valid && WriteSigned(QStringLiteral("extras.json"), Indented(extras));

    QJsonObject content = ReadObject(Path(QStringLiteral("content.json")));
    QJsonArray components;
    for (const QJsonValue& entry : content.value(QStringLiteral("packages")).toArray()) {
        components.append(listed(entry.toObject()));
    }
    content.insert(QStringLiteral("packages"), components);
    const QByteArray contentBytes = Indented(content);
    WriteFile(Path(QStringLiteral("content.json")), contentBytes);

    QJsonArray includes = package.value(QStringLiteral("includes")).toArray();
    QJsonObject include = includes.first().toObject();
    QJsonArray files = AsArray(include.value(QStringLiteral("payloads")));
    QJsonObject file = files.first().toObject();
    // Embedding the component manifests changed content.json, so the checksum in the first include
    // is replaced before the package manifest is signed.
    file.insert(QStringLiteral("sha256"), Sha256Hex(contentBytes));
    files.replace(0, file);
    include.insert(QStringLiteral("payloads"), files);
    includes.replace(0, include);
    package.insert(QStringLiteral("includes"), includes);
    valid = valid && WriteSigned(QStringLiteral("packagemanifest.json"), Indented(package));
}

bool StudioPackage::WriteSigned(const QString& relative, const QByteArray& bytes)
{
    // The file has to be on disk before signing, because openssl reads it by path.
    WriteFile(Path(relative), bytes);
    return authority.Sign(Path(relative), Path(relative) + QStringLiteral(".sig"));
}

} // namespace BramoInstaller::TestSupport
