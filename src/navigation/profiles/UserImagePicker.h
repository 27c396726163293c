#pragma once

#include <QImage>
#include <QWidget>

namespace VEXO::Navigation {

// The round picture of a profile form: a click asks the gallery for a picture, which is shown
// at once and saved by the form with the profile. Only one pick is pending at a time, and a
// cancelled pick clears it.
class UserImagePicker : public QWidget {
    Q_OBJECT
public:
    explicit UserImagePicker(int imageDimmension, QWidget* parent = nullptr);

    void OnClick();
    // A null picture is ignored; in every case the pick is no longer pending.
    void SetUserImage(const QImage& picture);
    void Deselect() { isInSelection = false; }

    // Shows `picture` as the default (fitted whole, not cropped), e.g. when no file exists.
    void ShowDefault(const QImage& picture);
    // The picture shown now, the one the form saves.
    const QImage& Picture() const { return picture_; }
    bool ShowsDefault() const { return showsDefault_; }
    bool IsInSelection() const { return isInSelection; }
    // Size the picture is drawn at, in canvas pixels (cropped to the round frame).
    QSizeF DrawnSize() const;

    const int ImageDimmension;

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool showsDefault_ = true;
    bool isInSelection = false;
};

} // namespace VEXO::Navigation
