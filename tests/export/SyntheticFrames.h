#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace VEXO::Testing {

// A 1920 x 1080 frame that changes with `n`: a background whose colour steps every second and a
// block that moves across it, so any frame of a video can be told from its neighbours.
inline QImage SyntheticFrame(int n, int width = 1920, int height = 1080)
{
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(QColor::fromHsv((n / 60) * 47 % 360, 90, 230));
    QPainter painter(&frame);
    const int block = std::max(1, width / 10);
    painter.fillRect(QRect((n * 6) % std::max(1, width - block), height / 3, block, height / 3), QColor(20, 30, 140));
    painter.fillRect(QRect(width * 5 / 6, height / 27 + (n % 60) * height / 135, width / 8, height / 18),
                     QColor(240, 200, 30));
    return frame;
}

// Mean absolute difference per channel (0..255) of two pictures of one size.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                   + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace VEXO::Testing
