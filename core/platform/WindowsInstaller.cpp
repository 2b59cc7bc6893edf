/*
 * Turns client-style calls into lookups in InstalledProducts and entries in the shared handle
 * table. Codes arrive as UTF-16, are converted to QString and checked with IsGuid before any
 * lookup, and text answers leave through CopyOut. OpenProduct and CreateRecord add Session and
 * Record entries, RecordSetString edits a record in place, and FormatRecord merges a record with
 * an optional session. Such entries stay in the table until CloseHandle removes them, so a caller
 * must close what it opens. The user-interface level is kept apart from the table, in an atomic.
 */
#include "core/platform/WindowsInstaller.h"

#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiHandleTable.h"
#include "core/platform/MsiTextBuffer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <atomic>

namespace BramoInstaller::Platform {

namespace {

// A braced GUID has 38 characters (32 digits, 4 hyphens and 2 braces), and the terminator makes
// 39.
constexpr quint32 GuidBufferLength = 39;

using Entry = MsiHandleTable::Entry;

MsiHandleTable& Handles()
{
    return MsiHandleTable::Instance();
}

std::atomic<int> uiLevel{WindowsInstaller::UiLevelBasic};

QString FromUtf16(const std::u16string& text)
{
    return FromMsiText(text);
}

quint32 CopyOut(const QString& text, char16_t* buffer, quint32* length)
{
    return CopyMsiText(text, buffer, length);
}

quint32 EnumInto(const QStringList& products, quint32 index, char16_t* product)
{
    // Testing the index first keeps the cast and the element access in range. With two products,
    // indexes 0 and 1 give a code and index 2 gives NoMoreItems, which is how a caller's loop
    // ends.
    if (index >= static_cast<quint32>(products.size())) {
        return WindowsInstaller::NoMoreItems;
    }
    quint32 length = GuidBufferLength;
    return CopyOut(products[static_cast<int>(index)], product, &length);
}

} // namespace

quint32 WindowsInstaller::CloseHandle(Handle handle)
{
    return Handles().Remove(handle) ? Success : InvalidHandle;
}

int WindowsInstaller::OpenHandleCount()
{
    return Handles().Count();
}

quint32 WindowsInstaller::EnumClients(const std::u16string& component, quint32 index, char16_t* product)
{
    const QString code = FromUtf16(component);
    if (!InstalledProducts::IsGuid(code) || product == nullptr) {
        return InvalidParameter;
    }
    // A component that no installed product uses has no clients: the list simply ends.
    return EnumInto(InstalledProducts::ComponentClients(code), index, product);
}

quint32 WindowsInstaller::EnumProducts(quint32 index, char16_t* product)
{
    if (product == nullptr) {
        return InvalidParameter;
    }
    return EnumInto(InstalledProducts::AllProducts(), index, product);
}

quint32 WindowsInstaller::EnumRelatedProducts(const std::u16string& upgradeCode, quint32 reserved,
                                              quint32 index, char16_t* product)
{
    const QString code = FromUtf16(upgradeCode);
    if (!InstalledProducts::IsGuid(code) || reserved != 0 || product == nullptr) {
        return InvalidParameter;
    }
    return EnumInto(InstalledProducts::RelatedProducts(code), index, product);
}

int WindowsInstaller::GetComponentPath(const std::u16string& product, const std::u16string& component,
                                       char16_t* buffer, quint32* length)
{
    const QString productCode = FromUtf16(product);
    const QString componentCode = FromUtf16(component);
    if (!InstalledProducts::IsGuid(productCode) || !InstalledProducts::IsGuid(componentCode) ||
        (buffer != nullptr && length == nullptr)) {
        return StateInvalidArgument;
    }
    const std::optional<QString> path = InstalledProducts::ComponentPath(productCode, componentCode);
    if (!path) {
        return StateUnknown;
    }
    // A null length asks for the state alone. A buffer that is too small is reported before the
    // file is looked for, so StateMoreData says nothing about whether the path exists.
    if (length != nullptr && CopyOut(*path, buffer, length) == MoreData) {
        return StateMoreData;
    }
    return QFileInfo::exists(*path) ? StateLocal : StateAbsent;
}

quint32 WindowsInstaller::GetProductInfo(const std::u16string& product, const std::u16string& property,
                                         char16_t* buffer, quint32* length)
{
    const QString productCode = FromUtf16(product);
    if (!InstalledProducts::IsGuid(productCode) || property.empty() ||
        (buffer != nullptr && length == nullptr)) {
        return InvalidParameter;
    }
    bool knownProduct = false;
    const std::optional<QString> value =
        InstalledProducts::Property(productCode, FromUtf16(property), &knownProduct);
    // A missing value alone cannot tell an unknown product from an unknown property, so
    // knownProduct is tested first.
    if (!knownProduct) {
        return UnknownProduct;
    }
    if (!value) {
        return UnknownProperty;
    }
    return CopyOut(*value, buffer, length);
}

quint32 WindowsInstaller::OpenProduct(const std::u16string& product, Handle* session)
{
    if (session == nullptr) {
        return InvalidParameter;
    }
    *session = 0;
    const QString productCode = FromUtf16(product);
    if (!InstalledProducts::IsGuid(productCode)) {
        return InvalidParameter;
    }
    if (!InstalledProducts::Find(productCode)) {
        return UnknownProduct;
    }
    // The session stores just the product code. Its package is opened later by the calls that need
    // it, so a missing package does not fail here.
    Entry entry;
    entry.kind = Entry::Kind::Session;
    entry.product = productCode;
    *session = Handles().Add(std::move(entry));
    return Success;
}

WindowsInstaller::Handle WindowsInstaller::CreateRecord(quint32 fieldCount)
{
    constexpr quint32 MaximumFields = 65535;
    if (fieldCount > MaximumFields) {
        return 0;
    }
    QStringList fields;
    // The loop includes fieldCount itself because field 0 holds the format: a count of 2 gives
    // three strings, indexes 0 to 2.
    for (quint32 field = 0; field <= fieldCount; ++field) {
        fields.append(QString());
    }
    Entry entry;
    entry.kind = Entry::Kind::Record;
    entry.fields = fields;
    return Handles().Add(std::move(entry));
}

quint32 WindowsInstaller::RecordSetString(Handle record, quint32 field, const std::u16string& text)
{
    // InvalidHandle stands unless Update runs the lambda. Inside it, InvalidParameter stands
    // unless the field already exists, since setting a field does not grow the record.
    quint32 result = InvalidHandle;
    Handles().Update(record, Entry::Kind::Record, [&](Entry& entry) {
        result = InvalidParameter;
        if (field < static_cast<quint32>(entry.fields.size())) {
            entry.fields[static_cast<int>(field)] = FromUtf16(text);
            result = Success;
        }
    });
    return result;
}

quint32 WindowsInstaller::FormatRecord(Handle session, Handle record, char16_t* buffer, quint32* length)
{
    const std::optional<Entry> entry = Handles().Find(record, Entry::Kind::Record);
    if (!entry) {
        return InvalidHandle;
    }
    const QStringList fields = entry->fields;
    QString product;
    QMap<QString, QString> packageProperties;
    if (session != 0) {
        const std::optional<Entry> sessionEntry = Handles().Find(session, Entry::Kind::Session);
        if (!sessionEntry) {
            return InvalidHandle;
        }
        product = sessionEntry->product;
        packageProperties = sessionEntry->properties;
    }
    QString text;
    if (fields.value(0).isEmpty()) {
        for (int field = 1; field < fields.size(); ++field) {
            text += QStringLiteral("%1: %2 ").arg(field).arg(fields[field]);
        }
        return CopyOut(text, buffer, length);
    }
    // Matches an innermost pair of brackets around at least one character, so "[]" stays as
    // written and "[[1]]" keeps its outer brackets around the value of field 1.
    static const QRegularExpression marker(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    const QString format = fields[0];
    // Holds the end of the previous marker, so that plain text between markers is copied
    // unchanged. In "Error [1]. [2]" the first marker spans 6 to 9 and the second starts at 11, so
    // ". " is copied between them. Inserted values are not scanned for markers again.
    qsizetype last = 0;
    for (auto it = marker.globalMatch(format); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += format.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(1);
        bool isIndex = false;
        const int index = name.toInt(&isIndex);
        if (isIndex) {
            // An index outside the record gives empty text, so "[7]" vanishes from a record of two
            // fields.
            text += fields.value(index);
        } else if (packageProperties.contains(name)) {
            text += packageProperties.value(name);
        } else if (!product.isEmpty()) {
            bool knownProduct = false;
            text += InstalledProducts::Property(product, name, &knownProduct).value_or(QString());
        }
    }
    text += format.mid(last);
    return CopyOut(text, buffer, length);
}

int WindowsInstaller::SetInternalUI(int level, void* window)
{
    (void)window; // no windows here: nothing is ever shown
    // This level only reads. From the initial level 3, setting 2 answers 3, and a following call
    // with 0 answers 2 and leaves it in force.
    if (level == UiLevelNoChange) {
        return uiLevel.load();
    }
    return uiLevel.exchange(level);
}

} // namespace BramoInstaller::Platform
