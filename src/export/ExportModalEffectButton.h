#pragma once

#include "export/PostProcessEffect.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QString>

namespace VEXO::Utilities::Export {

class ExportModal;

// One effect of the export dialog: a small picture of the preview through the effect's
// material and its name; the selected one is outlined and its name takes the theme's MAIN.
class ExportModalEffectButton : public QAbstractButton {
    Q_OBJECT
public:
    using Effect = Effect::PostProcessEffect::Effect;

    ExportModalEffectButton(Effect effect, const QString& labelKey, ExportModal* modal, QWidget* parent = nullptr);

    Effect GetEffect() const { return effect; }
    bool Selected() const { return selected; }
    // Shows whether this is the selected effect; `sprite` is the small preview to draw.
    void Refresh(Effect selectedEffect, const QImage& sprite);
    void OnClick();

    QSize sizeHint() const override { return {112, 118}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Effect effect;
    bool selected = false;
    QPointer<ExportModal> modal;
    QString label;
    QImage preview;
};

} // namespace VEXO::Utilities::Export
