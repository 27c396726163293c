#pragma once

#include <QLabel>

namespace VEXO::UI {

// A label that shows a slider's value followed by `label` (for example "50%").
class SliderLabel : public QLabel {
    Q_OBJECT
public:
    explicit SliderLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QString label = QStringLiteral("%");

    void OnValueChanged(double f) { setText(QString::number(f) + label); }
    void OnValueChanged(int i) { setText(QString::number(i) + label); }
};

} // namespace VEXO::UI
