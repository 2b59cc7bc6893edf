#include "core/platform/PeVersionResource.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace BramoInstaller::Platform {

namespace {

constexpr quint32 versionResourceType = 16; // RT_VERSION
constexpr quint32 resourceDataDirectory = 2;
constexpr quint32 fixedFileInfoSignature = 0xFEEF04BDu;
constexpr quint32 subdirectoryFlag = 0x80000000u;

// Bounds-checked little-endian reads over the mapped file: a damaged or hostile image gives "no resource",
// never a read outside the mapping.
class ImageView
{
public:
    ImageView(const uchar* data, qint64 size) : data(data), size(static_cast<quint64>(size)) {}

    bool Has(quint64 offset, quint64 length) const { return offset <= size && length <= size - offset; }
    std::optional<quint16> Word(quint64 offset) const
    {
        if (!Has(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<quint16>(data[offset] | (data[offset + 1] << 8));
    }
    std::optional<quint32> DoubleWord(quint64 offset) const
    {
        if (!Has(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<quint32>(data[offset]) | (static_cast<quint32>(data[offset + 1]) << 8) |
               (static_cast<quint32>(data[offset + 2]) << 16) |
               (static_cast<quint32>(data[offset + 3]) << 24);
    }
    QByteArray Bytes(quint64 offset, quint64 length) const
    {
        return Has(offset, length)
                   ? QByteArray(reinterpret_cast<const char*>(data + offset), static_cast<qsizetype>(length))
                   : QByteArray();
    }

private:
    const uchar* data;
    quint64 size;
};

struct Section
{
    quint32 virtualAddress = 0;
    quint32 virtualSize = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

class PeImage
{
public:
    explicit PeImage(const ImageView& view) : view(view) {}

    // Finds the resource directory through the headers; false for anything that is not a PE image.
    bool ReadHeaders()
    {
        if (view.Bytes(0, 2) != "MZ") {
            return false;
        }
        const auto peOffset = view.DoubleWord(0x3C);
        if (!peOffset || view.Bytes(*peOffset, 4) != QByteArray("PE\0\0", 4)) {
            return false;
        }
        const quint64 coff = *peOffset + 4ull;
        const auto sectionCount = view.Word(coff + 2);
        const auto optionalSize = view.Word(coff + 16);
        const quint64 optional = coff + 20;
        const auto magic = view.Word(optional);
        if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) {
            return false;
        }
        const quint64 directoryCountOffset = optional + (*magic == 0x10B ? 92 : 108);
        const auto directoryCount = view.DoubleWord(directoryCountOffset);
        if (!directoryCount || *directoryCount <= resourceDataDirectory) {
            return false;
        }
        const auto resourceRva = view.DoubleWord(directoryCountOffset + 4 + 8 * resourceDataDirectory);
        if (!resourceRva || *resourceRva == 0) {
            return false;
        }
        const quint64 sectionTable = optional + *optionalSize;
        for (quint64 index = 0; index < *sectionCount; ++index) {
            const quint64 at = sectionTable + 40 * index;
            const auto virtualSize = view.DoubleWord(at + 8);
            const auto virtualAddress = view.DoubleWord(at + 12);
            const auto rawSize = view.DoubleWord(at + 16);
            const auto rawOffset = view.DoubleWord(at + 20);
            if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) {
                return false;
            }
            sections.push_back(Section{*virtualAddress, *virtualSize, *rawSize, *rawOffset});
        }
        const auto start = ToFileOffset(*resourceRva);
        if (!start) {
            return false;
        }
        resourceStart = *start;
        return true;
    }

    // The version block: type RT_VERSION, then the first name, then the first language.
    QByteArray VersionBlock() const
    {
        auto entry = FindEntry(resourceStart, versionResourceType);
        for (int level = 0; entry && level < 2; ++level) {
            if (!(*entry & subdirectoryFlag)) {
                return {};
            }
            entry = FirstEntry(resourceStart + (*entry & ~subdirectoryFlag));
        }
        if (!entry || (*entry & subdirectoryFlag)) {
            return {};
        }
        const quint64 dataEntry = resourceStart + *entry;
        const auto dataRva = view.DoubleWord(dataEntry);
        const auto dataSize = view.DoubleWord(dataEntry + 4);
        if (!dataRva || !dataSize || *dataSize == 0) {
            return {};
        }
        const auto offset = ToFileOffset(*dataRva);
        return offset ? view.Bytes(*offset, *dataSize) : QByteArray();
    }

private:
    std::optional<quint64> ToFileOffset(quint32 rva) const
    {
        for (const Section& section : sections) {
            const quint64 extent = qMax(section.virtualSize, section.rawSize);
            if (rva >= section.virtualAddress && rva - section.virtualAddress < extent) {
                const quint64 delta = rva - section.virtualAddress;
                if (delta >= section.rawSize) {
                    return std::nullopt;
                }
                return section.rawOffset + delta;
            }
        }
        return std::nullopt;
    }

    // Offset field of the entry with the numeric id in the directory at the file offset.
    std::optional<quint32> FindEntry(quint64 directory, quint32 id) const
    {
        const auto named = view.Word(directory + 12);
        const auto numbered = view.Word(directory + 14);
        if (!named || !numbered) {
            return std::nullopt;
        }
        for (quint32 index = *named; index < quint32(*named) + *numbered; ++index) {
            const quint64 at = directory + 16 + 8ull * index;
            if (view.DoubleWord(at) == id) {
                return view.DoubleWord(at + 4);
            }
        }
        return std::nullopt;
    }

    std::optional<quint32> FirstEntry(quint64 directory) const
    {
        const auto named = view.Word(directory + 12);
        const auto numbered = view.Word(directory + 14);
        if (!named || !numbered || *named + *numbered == 0) {
            return std::nullopt;
        }
        return view.DoubleWord(directory + 16 + 4);
    }

    const ImageView& view;
    std::vector<Section> sections;
    quint64 resourceStart = 0;
};

} // namespace

PeVersionResource PeVersionResource::Read(const QString& path)
{
    PeVersionResource resource;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        resource.errorCode = file.exists() ? EACCES : ENOENT;
        return resource;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        resource.errorCode = ENOEXEC;
        return resource;
    }
    const uchar* data = file.map(0, size);
    if (!data) {
        resource.errorCode = EIO;
        return resource;
    }
    const ImageView view(data, size);
    PeImage image(view);
    if (image.ReadHeaders()) {
        resource.block = image.VersionBlock();
    }
    file.unmap(const_cast<uchar*>(data));
    if (resource.block.isEmpty()) {
        resource.errorCode = ENOEXEC;
    }
    return resource;
}

std::optional<PeVersionResource::FixedFileVersion> PeVersionResource::GetFixedFileVersion() const
{
    // VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO" in UTF-16 with its NUL, padding
    // to a 32-bit boundary, then VS_FIXEDFILEINFO as the value.
    static const QString key = QStringLiteral("VS_VERSION_INFO");
    const ImageView view(reinterpret_cast<const uchar*>(block.constData()), block.size());
    const auto valueLength = view.Word(2);
    const quint64 keyOffset = 6;
    const quint64 keyBytes = (key.size() + 1) * 2;
    if (!valueLength || *valueLength < 52 || !view.Has(keyOffset, keyBytes)) {
        return std::nullopt;
    }
    for (qsizetype index = 0; index <= key.size(); ++index) {
        const quint16 expected = index < key.size() ? key.at(index).unicode() : 0;
        if (view.Word(keyOffset + 2 * index) != expected) {
            return std::nullopt;
        }
    }
    const quint64 value = (keyOffset + keyBytes + 3) & ~quint64(3);
    if (view.DoubleWord(value) != fixedFileInfoSignature) {
        return std::nullopt;
    }
    const auto mostSignificant = view.DoubleWord(value + 8);
    const auto leastSignificant = view.DoubleWord(value + 12);
    if (!mostSignificant || !leastSignificant) {
        return std::nullopt;
    }
    return FixedFileVersion{*mostSignificant, *leastSignificant};
}

} // namespace BramoInstaller::Platform
