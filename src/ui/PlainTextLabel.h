#pragma once

#include <QLabel>
#include <QStringList>

namespace VEXO::UI {

// A label for texts that come from users, files or the language tables: shown exactly as
// given, never read as markup or mnemonics, and wrapped at word boundaries or, for a word
// longer than the line, anywhere inside it, so no text runs past the label's edge.
class PlainTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainTextLabel(QWidget* parent = nullptr);
    explicit PlainTextLabel(const QString& text, QWidget* parent = nullptr);

    // The lines as drawn at `width` (the label's own contents width by default).
    QStringList Lines(int width = -1) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int HorizontalMargins() const;
    int VerticalMargins() const;
};

} // namespace VEXO::UI
