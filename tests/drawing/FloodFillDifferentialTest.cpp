// The bucket and the wand select the same pixels as OpenCV's 4-connected fixed-range floodFill.
#include "drawing/DrawTools.h"

#include "RasterFixture.h"

#include <gtest/gtest.h>

#include <random>

#ifdef VEXO_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using namespace VEXO::Drawings;
using namespace VEXO::Testing;

namespace {

constexpr int Size = 512;

// One opaque colour, so even tolerance 0 has to select the whole picture out to its corners.
QImage Flat()
{
    return Picture(Size, Size, qRgba(90, 140, 200, 255));
}

QImage Striped()
{
    // Diagonal bands five pixels wide in two colours 20 steps apart, across a thin black grid
    // with a gap every 16 pixels, so wide tolerances wind through the whole picture.
    QImage picture(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        QRgb* row = VEXO::TexturePixels::Row(picture, y);
        for (int x = 0; x < Size; ++x) {
            // On row 0, x = 0 to 4 is one band and x = 5 to 9 the other; each further row shifts
            // the pattern by two pixels. The colours differ by exactly 20 per channel, so
            // tolerance 10 stays inside a band while 20 sits on the inclusive limit and crosses.
            const bool band = ((x + 2 * y) / 5) % 2;
            row[x] = ((x % 64 == 0 && y % 16 != 0) || (y % 97 == 0 && x % 16 != 0)) ? qRgba(0, 0, 0, 255)
                     : band                     ? qRgba(100, 120, 140, 255)
                                                : qRgba(120, 140, 160, 255);
        }
    }
    return picture;
}

QImage Noisy()
{
    // The fixed seed repeats the same sequence on each run, so a mismatch can be reproduced.
    // Channels land between 98 and 158, clear of the byte limits.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> noise(-30, 30);
    QImage picture(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        QRgb* row = VEXO::TexturePixels::Row(picture, y);
        for (int x = 0; x < Size; ++x)
            row[x] = qRgba(128 + noise(random), 128 + noise(random), 128 + noise(random), 255);
    }
    return picture;
}

} // namespace

TEST(FloodFillDifferential, BucketAndWandMatchOpenCv)
{
#ifndef VEXO_HAVE_OPENCV
    GTEST_SKIP() << "OpenCV not found at configure time";
#else
    struct Picked {
        const char* name;
        QImage picture;
    } pictures[] = {{"flat", Flat()}, {"striped", Striped()}, {"noisy", Noisy()}};
    const QPoint seeds[] = {{256, 256}, {0, 0}, {511, 511}, {3, 400}};
    const int tolerances[] = {0, 10, 20, 30, 45};
    const Color applied{0.1f, 0.2f, 0.3f, 0.5f}; // never a pixel of these opaque pictures
    for (const Picked& p : pictures) {
        // OpenCV's rows in our bottom-up order, so Mat(y, x) is pixel (x, y).
        cv::Mat bgr(Size, Size, CV_8UC3);
        for (int y = 0; y < Size; ++y) {
            const QRgb* row = VEXO::TexturePixels::Row(p.picture, y);
            for (int x = 0; x < Size; ++x)
                bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(qBlue(row[x])), uchar(qGreen(row[x])), uchar(qRed(row[x])));
        }
        for (const QPoint seed : seeds)
            for (const int k : tolerances) {
                // floodFill takes a mask one pixel larger on each side, so picture pixel (x, y) is
                // read back at (y + 1, x + 1).
                cv::Mat mask = cv::Mat::zeros(Size + 2, Size + 2, CV_8UC1);
                // Mask-only filling leaves the picture as it was, so one Mat serves all seeds and
                // tolerances; 1 << 8 makes 1 the value written to the mask. Fixed range compares
                // with the seed's colour, not with the neighbour's.
                cv::floodFill(bgr, mask, cv::Point(seed.x(), seed.y()), cv::Scalar(), nullptr, cv::Scalar(k, k, k),
                              cv::Scalar(k, k, k), 4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
                QImage layer = Picture(Size, Size, 0u);
                // Adding 0.5 aims at the middle of the seed pixel, and dividing by 255 turns byte
                // steps into the float scale: 20 becomes about 0.078.
                DrawTools::PaintBucket(layer, p.picture, QVector2D(seed.x() + 0.5f, seed.y() + 0.5f), float(k) / 255.f,
                                       applied, DrawTools::DrawType::Replace);
                QImage wand = Picture(Size, Size, 0u);
                DrawTools::MagicWandEraser(wand, p.picture, QVector2D(seed.x() + 0.5f, seed.y() + 0.5f), float(k) / 255.f);
                // Counting keeps a failure to one message per tool and combination instead of one
                // per pixel. The two tools read opposite ways: a bucket pixel is selected when it
                // is non-zero, a wand pixel when it is zero.
                int differBucket = 0, differWand = 0, filled = 0;
                for (int y = 0; y < Size; ++y) {
                    const QRgb* bucketRow = VEXO::TexturePixels::Row(layer, y);
                    const QRgb* wandRow = VEXO::TexturePixels::Row(wand, y);
                    for (int x = 0; x < Size; ++x) {
                        const bool reference = mask.at<uchar>(y + 1, x + 1) != 0;
                        filled += reference;
                        differBucket += reference != (bucketRow[x] != 0u);
                        differWand += reference != (wandRow[x] == 0u);
                    }
                }
                EXPECT_EQ(differBucket, 0) << p.name << " seed " << seed.x() << "," << seed.y() << " tolerance " << k;
                EXPECT_EQ(differWand, 0) << p.name << " seed " << seed.x() << "," << seed.y() << " tolerance " << k;
                // The seed matches itself, so an empty reference would mean that agreement proved
                // nothing.
                EXPECT_GT(filled, 0);
            }
    }
#endif
}
