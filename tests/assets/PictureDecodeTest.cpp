/*
 * Checks the size rules, the decoding and the pixel access behind picture import. The two size
 * functions are tested on plain numbers first; then pictures encoded in memory go through Convert,
 * the strict path for display, and DecodeForStore, which scales down what is too big. The
 * large-picture tests take their expected size from StoredSize, so they rely on the table in
 * DownscaleRule being right. Pixels are read through TexturePixels, where y = 0 is the bottom row,
 * the reverse of QImage.
 */
#include "assets/FileImportManager.h"
#include "core/TexturePixels.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using VEXO::DecodedPicture;
using VEXO::FileImportManager;
using VEXO::TexturePixels;

namespace {

// Encodes in memory, so no test here needs a file. A quality of -1 leaves the choice to Qt's
// default for the format.
QByteArray Encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

// Top half red, bottom half blue: a flip or a lost half shows.
QImage TwoBands(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    // The whole image is filled blue first and the top half painted over, so with an odd height
    // the middle row stays blue.
    image.fill(QColor(30, 60, 220));
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width(), size.height() / 2, QColor(220, 40, 40));
    return image;
}

} // namespace

TEST(PictureDecode, DownscaleRule)
{
    // 1024 * 1024 pixels. The rule limits the area, not a side: 4000 x 3000 is scaled by
    // sqrt(1048576 / 12000000), about 0.2956, which gives 1182.4 x 886.8 and rounds to 1182 x 887.
    // The side cap of 16384 acts separately: 100000 x 10 is under the area limit but is still
    // scaled by 0.16384, so its height of 1.6 becomes 2.
    constexpr int limit = 1048576;
    struct Case {
        QSize in;
        QSize out;
    } cases[] = {
        {{4000, 3000}, {1182, 887}},
        {{2048, 2048}, {1024, 1024}},
        {{1024, 1024}, {1024, 1024}}, // exactly the limit keeps its size
        {{1023, 1025}, {1023, 1025}}, // under the limit
        {{8000, 6000}, {1182, 887}},  // a 48-megapixel photo
        {{4961, 7016}, {861, 1218}},  // an A4 page scanned at 600 dpi
        {{20000, 100}, {14482, 72}},  // wider than the decode cap: scaled, not refused
        {{100000, 10}, {16384, 2}},   // never wider than the cap, proportions kept
        {{20000, 16}, {16384, 13}},
        {{640, 480}, {640, 480}},
        {{1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        const QSize out = FileImportManager::StoredSize(c.in, limit);
        EXPECT_EQ(out, c.out) << c.in.width() << " x " << c.in.height() << " -> " << out.width() << " x "
                              << out.height();
        // Rounding each side can pass the limit slightly: 861 x 1218 is 1048698 pixels, 122 too
        // many. The slack of 2400 allows for that. The product is taken in 64 bits so that it
        // cannot overflow an int.
        EXPECT_LE(qint64(out.width()) * out.height(), qint64(limit) + 2 * 1200) << "about the limit, not above";
    }
}

TEST(PictureDecode, ConstraintNeverEnlarges)
{
    // The limit applies to the longer side, whichever it is, so the portrait case mirrors the
    // landscape one. Pictures already within 256 come back unchanged.
    EXPECT_EQ(FileImportManager::ConstrainedSize({1024, 768}, 256), QSize(256, 192));
    EXPECT_EQ(FileImportManager::ConstrainedSize({768, 1024}, 256), QSize(192, 256));
    EXPECT_EQ(FileImportManager::ConstrainedSize({200, 100}, 256), QSize(200, 100));
    EXPECT_EQ(FileImportManager::ConstrainedSize({256, 256}, 256), QSize(256, 256));
}

TEST(PictureDecode, WhatIsNoPictureGivesThePlaceholderAndSaysSo)
{
    // Covers empty input, plain text, and data that starts with a valid signature but breaks off
    // or goes on as garbage, so recognising the format is not enough to succeed. The explicit
    // lengths 8 and 4 fix how many bytes of each literal are taken.
    const QByteArray samples[] = {
        QByteArray(),
        QByteArray("plain text, not a picture"),
        Encode(TwoBands({64, 64}), "PNG").left(40),      // truncated PNG
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'),
        QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, 'x'), // JPEG marker then garbage
    };
    for (const QByteArray& bytes : samples) {
        const DecodedPicture d = FileImportManager::Convert(bytes);
        EXPECT_FALSE(d.ok) << bytes.left(12).toHex().toStdString();
        // A failure has to carry a reason as well as the flag, and the 8 x 8 placeholder has the
        // same pixel format as a decoded picture.
        EXPECT_FALSE(d.detail.isEmpty());
        EXPECT_EQ(d.texture.size(), QSize(8, 8)) << "a display can still draw it";
        EXPECT_EQ(d.texture.format(), QImage::Format_ARGB32);
        const DecodedPicture s = FileImportManager::DecodeForStore(bytes, 1048576);
        EXPECT_FALSE(s.ok);
    }
}

TEST(PictureDecode, PngAndJpegDecodeIntoTheSharedFormat)
{
    // The source has no alpha channel, so an ARGB32 result shows that the decoder converts to the
    // shared format.
    const QImage source = TwoBands({40, 30});
    for (const char* format : {"PNG", "JPG"}) {
        const DecodedPicture d = FileImportManager::Convert(Encode(source, format, 95), false, false);
        ASSERT_TRUE(d.ok) << format;
        EXPECT_FALSE(d.bilinear);
        EXPECT_EQ(d.texture.format(), QImage::Format_ARGB32) << format;
        EXPECT_EQ(d.texture.size(), QSize(40, 30));
        // y = 0 is the bottom row: blue; the top row is red.
        EXPECT_GT(qBlue(TexturePixels::GetPixel(d.texture, 5, 0)), 180) << format;
        EXPECT_GT(qRed(TexturePixels::GetPixel(d.texture, 5, 29)), 180) << format;
    }
}

TEST(PictureDecode, TransparentPixelsKeepTheirColour)
{
    QImage source(4, 1, QImage::Format_ARGB32);
    // Fully transparent pixels with a colour reveal a premultiplied step on the way: it would turn
    // the first two into plain zero, and the colour could not be recovered. The image is one row
    // high, so both row orders agree on y = 0.
    source.setPixel(0, 0, qRgba(10, 200, 30, 0));
    source.setPixel(1, 0, qRgba(250, 5, 90, 0));
    source.setPixel(2, 0, qRgba(1, 2, 3, 128));
    source.setPixel(3, 0, qRgba(7, 8, 9, 255));
    const DecodedPicture d = FileImportManager::Convert(Encode(source, "PNG"));
    ASSERT_TRUE(d.ok);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(TexturePixels::GetPixel(d.texture, x, 0), source.pixel(x, 0)) << "pixel " << x;
}

TEST(PictureDecode, SidesPastTheCapAreRefusedForDisplayButScaledForTheStore)
{
    // 320000 pixels is well under the area limit, so the width of 20000 against the cap of 16384
    // is the sole reason for the refusal. The store path gives 16384 x 13 instead.
    const QImage wide = TwoBands({20000, 16});
    const QByteArray png = Encode(wide, "PNG");
    EXPECT_FALSE(FileImportManager::Convert(png).ok);
    const DecodedPicture stored = FileImportManager::DecodeForStore(png, 1048576);
    ASSERT_TRUE(stored.ok) << stored.detail.toStdString();
    EXPECT_EQ(stored.texture.size(), FileImportManager::StoredSize({20000, 16}, 1048576));
}

TEST(PictureDecode, BigPhotosAndScansImportDownscaled)
{
    struct Case {
        const char* label;
        QSize size;
        const char* format;
    } cases[] = {
        {"48-megapixel photo", {8000, 6000}, "JPG"},
        {"A4 scan at 600 dpi", {4961, 7016}, "PNG"},
    };
    for (const Case& c : cases) {
        // The quality of 90 matters for the JPEG; for PNG, which is lossless, Qt uses it to choose
        // the compression.
        const QByteArray bytes = Encode(TwoBands(c.size), c.format, 90);
        const DecodedPicture d = FileImportManager::DecodeForStore(bytes, 1048576);
        ASSERT_TRUE(d.ok) << c.label << ": " << d.detail.toStdString();
        EXPECT_EQ(d.texture.size(), FileImportManager::StoredSize(c.size, 1048576)) << c.label;
        EXPECT_EQ(d.texture.format(), QImage::Format_ARGB32);
        // Rows are counted from the bottom, so h - 5 is the fifth row from the top and 4 the fifth
        // from the bottom, both far from the blended border between the bands.
        const int h = d.texture.height();
        EXPECT_GT(qRed(TexturePixels::GetPixel(d.texture, 10, h - 5)), 180) << c.label << ": top stays red";
        EXPECT_GT(qBlue(TexturePixels::GetPixel(d.texture, 10, 4)), 180) << c.label << ": bottom stays blue";
    }
}

TEST(PictureDecode, BottomRowFirstAccessor)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before single ones are set.
    picture.fill(0);
    TexturePixels::SetPixel(picture, 2, 0, qRgba(1, 2, 3, 4));
    EXPECT_EQ(picture.pixel(2, 1), qRgba(1, 2, 3, 4)) << "y = 0 is Qt's last row";
    const std::vector<QRgb> pixels = TexturePixels::GetPixels(picture);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[2 + 0 * 3], qRgba(1, 2, 3, 4)) << "index x + y * width";
    std::vector<QRgb> changed = pixels;
    // Column 0 of the second row from the bottom, index 0 + 1 * 3 = 3, which in a picture two rows
    // high is Qt's top row.
    changed[0 + 1 * 3] = qRgba(9, 9, 9, 9);
    ASSERT_TRUE(TexturePixels::SetPixels(picture, changed));
    EXPECT_EQ(picture.pixel(0, 0), qRgba(9, 9, 9, 9));
    // A 3 x 2 picture needs six values, so five are refused.
    EXPECT_FALSE(TexturePixels::SetPixels(picture, std::vector<QRgb>(5)));
    EXPECT_EQ(TexturePixels::GetPixel(picture, 3, 0), 0u) << "outside reads as nothing";
}
