#pragma once

#include "core/records/PageData.h"

#include <QImage>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace VEXO::Editor::Disposition {

// One page's thumbnail, 200 wide and as high as its aspect asks. The page editor shows the
// project's first page in it.
class PagePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr double PreferredWidth = 200;

    explicit PagePreview(QWidget* parent = nullptr);
    ~PagePreview() override;

    static PagePreview* Instance() { return instance; }

    // Shows the page's thumbnail when it has one; otherwise the preview keeps what it shows,
    // unless that was another page's picture, which never stays under a new page's id.
    void Init(std::shared_ptr<Serialization::PageData> data);

    const QUuid& PageId() const { return pageId; }
    const QImage& Image() const { return image; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static inline PagePreview* instance = nullptr;
    int pageNumber = 0; // kept for the record's shape; the preview shows no number
    QUuid pageId;
    QImage image;
    QSizeF preferred_{PreferredWidth, PreferredWidth};
};

} // namespace VEXO::Editor::Disposition
