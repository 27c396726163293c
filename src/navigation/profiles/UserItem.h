#pragma once

#include "core/records/UserData.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace VEXO::Navigation {

// One profile card of the list: its picture and name; a click hands the profile to the selector.
class UserItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int PictureSide = 150;
    static constexpr int CardWidth = 190;
    static constexpr int CardHeight = 240;

    explicit UserItem(QWidget* parent = nullptr);

    void SetUser(const Serialization::UserData& user);
    void SendUser();
    void SetVisual(const QImage& iconTexture);
    // Back to the default picture (a card reused for a profile without picture file).
    void ClearVisual();

    const Serialization::UserData& User() const { return user; }
    const QImage& Visual() const { return visual_; }
    // Picture size: short side PictureSide, cropped to the round frame.
    QSizeF VisualSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Serialization::UserData user;
    QImage visual_;
    bool hasVisual_ = false;
    bool hovered_ = false;
    QLabel* name_;
};

} // namespace VEXO::Navigation
