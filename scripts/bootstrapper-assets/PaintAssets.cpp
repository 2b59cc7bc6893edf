// Paints the images of the bootstrapper window (logo, busy animation, close cross, radio button and
// check box indicators, application icons) into a folder. Run once when the look changes; the images
// are kept in bootstrapper/resources. Build and run:
//   g++ -std=c++17 -fPIC PaintAssets.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/paint-assets
//   QT_QPA_PLATFORM=offscreen /tmp/paint-assets bootstrapper/resources
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const QColor Blue(0x00, 0x68, 0xB5);
const QColor Grey(0xAC, 0xB0, 0xB6);
const QColor LightGrey(0xF7, 0xF8, 0xFA);
const QColor Text(0x2D, 0x37, 0x41);

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// The brand mark: a blue rounded square with a white lower-case "b" built from a stem and a bowl.
void PaintMark(QPainter& painter, const QRectF& square)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blue);
    painter.drawRoundedRect(square, square.width() * 0.22, square.width() * 0.22);
    const double unit = square.width() / 10.0;
    const QPointF origin = square.topLeft();
    QPainterPath letter;
    letter.addRoundedRect(QRectF(origin + QPointF(2.6 * unit, 1.8 * unit), QSizeF(1.5 * unit, 6.4 * unit)),
                          0.4 * unit, 0.4 * unit);
    const QRectF bowl(origin + QPointF(2.6 * unit, 3.9 * unit), QSizeF(4.9 * unit, 4.3 * unit));
    QPainterPath ring;
    ring.addEllipse(bowl);
    QPainterPath hole;
    hole.addEllipse(bowl.adjusted(1.4 * unit, 1.3 * unit, -1.4 * unit, -1.3 * unit));
    letter = letter.united(ring.subtracted(hole));
    painter.setBrush(Qt::white);
    painter.drawPath(letter);
}

void PaintLogo(const QString& folder)
{
    // 206 by 120 pixels, drawn at a device pixel ratio of 2: 103 by 60 in the header.
    QImage image = Canvas(206, 120);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMark(painter, QRectF(24, 32, 56, 56));
    QFont font(QStringLiteral("Korvel"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Text);
    painter.drawText(QRectF(90, 0, 116, 120), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("bramo"));
    painter.end();
    Save(image, folder + QStringLiteral("/bramo-logo-206x120.png"));
}

void PaintAppIcons(const QString& folder)
{
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256, 512, 1024}) {
        QImage image = Canvas(size, size);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double inset = size <= 24 ? 0.0 : size * 0.04;
        PaintMark(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
        painter.end();
        Save(image, folder + QStringLiteral("/app-icon/common-%1x%1.png").arg(size));
    }
}

void PaintCross(const QString& folder)
{
    QImage image = Canvas(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Text, 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 8), QPointF(24, 24));
    painter.drawLine(QPointF(24, 8), QPointF(8, 24));
    painter.end();
    Save(image, folder + QStringLiteral("/cross-32x32.png"));
}

void PaintRadioButtons(const QString& folder)
{
    for (const bool selected : {false, true}) {
        QImage image = Canvas(32, 32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(selected ? Blue : Grey, 2.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Blue);
            painter.drawEllipse(QRectF(9, 9, 14, 14));
        }
        painter.end();
        Save(image, folder + (selected ? QStringLiteral("/radiobutton-selected-32x32.png")
                                       : QStringLiteral("/radiobutton-empty-32x32.png")));
    }
}

void PaintCheckBoxes(const QString& folder)
{
    for (const bool disabled : {false, true}) {
        for (const bool selected : {false, true}) {
            const QColor accent = disabled ? Grey : Blue;
            QImage image = Canvas(32, 32);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(selected ? accent : Grey, 2.5));
            painter.setBrush(selected ? accent : (disabled ? LightGrey : QColor(Qt::white)));
            painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 4, 4);
            if (selected) {
                painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.setBrush(Qt::NoBrush);
                const QPointF tick[] = {QPointF(8.5, 16.5), QPointF(13.5, 21.5), QPointF(23.5, 10.5)};
                painter.drawPolyline(tick, 3);
            }
            painter.end();
            Save(image, folder + QStringLiteral("/checkbox-%1%2-32x32.png")
                                     .arg(selected ? QStringLiteral("selected") : QStringLiteral("empty"),
                                          disabled ? QStringLiteral("-disabled") : QString()));
        }
    }
}

// A GIF writer for small frames: every frame with the same palette, LZW codes of a fixed width (a clear
// code before the table would grow), so the encoder needs no dictionary.
class GifWriter
{
public:
    GifWriter(int width, int height, const std::vector<QRgb>& palette, int transparentIndex)
        : width(width), height(height), transparent(transparentIndex)
    {
        Bytes("GIF89a");
        Word(width);
        Word(height);
        data.push_back(char(0xF0 | (ColourBits - 1)));
        data.push_back(char(transparent));
        data.push_back(0);
        for (int i = 0; i < (1 << ColourBits); ++i) {
            const QRgb colour = i < int(palette.size()) ? palette[i] : qRgb(0, 0, 0);
            data.push_back(char(qRed(colour)));
            data.push_back(char(qGreen(colour)));
            data.push_back(char(qBlue(colour)));
        }
        // Loop forever.
        Bytes("\x21\xFF\x0BNETSCAPE2.0\x03\x01");
        Word(0);
        data.push_back(0);
    }

    void AddFrame(const std::vector<int>& indices, int delayCentiseconds)
    {
        data.push_back(0x21);
        data.push_back(char(0xF9));
        data.push_back(4);
        data.push_back(char((2 << 2) | 1)); // restore to background, transparency on
        Word(delayCentiseconds);
        data.push_back(char(transparent));
        data.push_back(0);
        data.push_back(0x2C);
        Word(0);
        Word(0);
        Word(width);
        Word(height);
        data.push_back(0);
        data.push_back(char(ColourBits));
        const int clear = 1 << ColourBits;
        const int codeWidth = ColourBits + 1;
        std::vector<char> packed;
        quint32 buffer = 0;
        int bits = 0;
        auto put = [&](int code) {
            buffer |= quint32(code) << bits;
            bits += codeWidth;
            while (bits >= 8) {
                packed.push_back(char(buffer & 0xFF));
                buffer >>= 8;
                bits -= 8;
            }
        };
        put(clear);
        int sinceClear = 0;
        for (const int index : indices) {
            if (sinceClear == (1 << ColourBits) - 3) {
                put(clear);
                sinceClear = 0;
            }
            put(index);
            ++sinceClear;
        }
        put(clear + 1);
        if (bits > 0) {
            packed.push_back(char(buffer & 0xFF));
        }
        for (size_t at = 0; at < packed.size(); at += 255) {
            const size_t length = std::min<size_t>(255, packed.size() - at);
            data.push_back(char(length));
            data.insert(data.end(), packed.begin() + long(at), packed.begin() + long(at + length));
        }
        data.push_back(0);
    }

    void Save(const QString& path)
    {
        data.push_back(0x3B);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data.data(), qint64(data.size())) != qint64(data.size())) {
            qFatal("cannot write %s", qPrintable(path));
        }
    }

    static constexpr int ColourBits = 7;

private:
    void Bytes(const char* text) { data.insert(data.end(), text, text + std::strlen(text)); }
    void Word(int value)
    {
        data.push_back(char(value & 0xFF));
        data.push_back(char((value >> 8) & 0xFF));
    }

    int width;
    int height;
    int transparent;
    std::vector<char> data;
};

void PaintSpinner(const QString& folder)
{
    // Blue on the light grey of a busy (disabled) button; the edges are blended into that grey, since a
    // GIF pixel is either opaque or transparent.
    const int levels = 32;
    std::vector<QRgb> palette;
    for (int i = 0; i < levels; ++i) {
        const double t = double(i) / (levels - 1);
        palette.push_back(qRgb(int(LightGrey.red() + (Blue.red() - LightGrey.red()) * t),
                               int(LightGrey.green() + (Blue.green() - LightGrey.green()) * t),
                               int(LightGrey.blue() + (Blue.blue() - LightGrey.blue()) * t)));
    }
    const int transparentIndex = levels;
    palette.push_back(qRgb(0, 0, 0));
    GifWriter gif(24, 24, palette, transparentIndex);
    const int frames = 12;
    for (int frame = 0; frame < frames; ++frame) {
        QImage image = Canvas(24, 24);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Blue, 2.6, Qt::SolidLine, Qt::RoundCap));
        const int start = -frame * 360 / frames;
        painter.drawArc(QRectF(4, 4, 16, 16), start * 16, 270 * 16);
        painter.end();
        std::vector<int> indices;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                indices.push_back(alpha < 40 ? transparentIndex : alpha * (levels - 1) / 255);
            }
        }
        gif.AddFrame(indices, 8);
    }
    gif.Save(folder + QStringLiteral("/spin-24x24.gif"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        qFatal("usage: paint-assets OUTPUT_FOLDER");
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const QString& font : {QStringLiteral("/Korvel_Rg.ttf"), QStringLiteral("/Korvel_Lt.ttf")}) {
        if (QFontDatabase::addApplicationFont(folder + font) < 0) {
            qFatal("the fonts must be made first (make-fonts.py)");
        }
    }
    PaintLogo(folder);
    PaintAppIcons(folder);
    PaintCross(folder);
    PaintRadioButtons(folder);
    PaintCheckBoxes(folder);
    PaintSpinner(folder);
    return 0;
}
