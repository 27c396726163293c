/*
 * Builds the export dialog and keeps its preview, effect buttons, sliders and format buttons in
 * step with the chosen effect and format. Both SetPages store the selection through Begin, take a
 * capture from the rig, then put the user's effect back with UpdateEffect. Slider moves write into
 * the current effect's material, and RedrawPreview compares that material's version with the last
 * one drawn to decide whether to render again. ManageExport packs the state into a request for
 * hooks_.run, so hooks must be set before exporting can start. While an export runs, the exporting
 * flag blocks a second one.
 */
#include "export/ExportModal.h"

#include "core/GameManager.h"
#include "export/ExportModalEffectButton.h"
#include "export/ExportModalFormatButton.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/Modal.h"
#include "ui/UiText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Utilities::Export {

using Effect::EffectMaterial;
using Effect::PostProcessEffect;
using UI::ColorManager;
using UI::FontManager;
using UI::UiText;

namespace {

// Upper bounds, not exact sizes: captures are scaled into them with their aspect ratio kept. A
// 1000x1500 page is limited by height (270/1500 = 0.18) and becomes 180x270.
constexpr QSize PreviewBox(440, 270);
constexpr QSize SpriteBox(96, 72);

// The key finds the translated label, while the name only goes into the button's object name,
// which therefore stays the same in every language.
struct EffectEntry {
    PostProcessEffect::Effect effect;
    const char* key;
    const char* name;
};
// The order here is the order of the buttons on screen and in the buttons vector, so it also fixes
// what currentEffectId means: 0 is NONE, 1 is SEPIA, 5 is COLORIZED.
constexpr EffectEntry Effects[] = {
    {PostProcessEffect::Effect::NONE, "PE_effect_none", "NONE"},
    {PostProcessEffect::Effect::SEPIA, "PE_effect_sepia", "SEPIA"},
    {PostProcessEffect::Effect::GRAYSCALE, "PE_effect_grayscale", "GRAYSCALE"},
    {PostProcessEffect::Effect::NEGATIVE, "PE_effect_negative", "NEGATIVE"},
    {PostProcessEffect::Effect::CARTOONIZE, "PE_effect_cartoonize", "CARTOONIZE"},
    {PostProcessEffect::Effect::COLORIZED, "PE_effect_colorized", "COLORIZED"},
};

QLabel* Heading(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(UiText::Get(key), parent);
    label->setFont(FontManager::Themed(FontManager::BOLD, 18));
    label->setStyleSheet(QStringLiteral("color: #333340; background: transparent;"));
    return label;
}

QString SliderStyle()
{
    const QString main = ColorManager::Themed(ColorManager::MAIN).name();
    // The numbers depend on each other. The 14px handle with its 3px border is 20px high, which
    // equals the 6px groove plus 7px of negative margin above and below, and half of 20 is the
    // radius that makes it round.
    return QStringLiteral("QSlider::groove:horizontal { height: 6px; background: #e4e4ea; border-radius: 3px; }"
                          "QSlider::sub-page:horizontal { background: %1; border-radius: 3px; }"
                          "QSlider::handle:horizontal { background: white; border: 3px solid %1; width: 14px;"
                          " height: 14px; margin: -7px 0; border-radius: 10px; }")
        .arg(main);
}

QString ButtonStyle(bool primary)
{
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);
    const QColor bg = primary ? main : QColor(Qt::white);
    const QColor text = primary ? QColor(Qt::white) : grey;
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %3; border-radius: 22px;"
                          " padding: 8px 28px; min-width: 160px; min-height: 26px; }"
                          "QPushButton:disabled { background: #d8d8de; border-color: #d8d8de; }")
        .arg(bg.name(), text.name(), primary ? main.name() : grey.name());
}

} // namespace

// In the body the name effect means the parameter, already moved from, so the pass is reached only
// through methods, which see the member. BuildLayout has to come first because DisplayMainPanel
// and UpdateEffect use the widgets it creates.
ExportModal::ExportModal(ExportManager& rig, std::shared_ptr<PostProcessEffect> effect, QWidget* parent)
    : QWidget(parent), rig(rig), effect(std::move(effect))
{
    setObjectName(QStringLiteral("ExportModal"));
    BuildLayout();
    pagesToExport.clear();
    DisplayMainPanel();
    // Abort closes; confirm acts only while the effect panel is up (the phone carousel).
    keys.emplace_back(UI::KeyAction::Abort, [this] {
        if (!exporting && hooks_.dismiss)
            hooks_.dismiss();
    });
    keys.emplace_back(UI::KeyAction::Confirm, [this] {
        if (!MainPanelShown()) {
            ManageExport();
        }
    });
    // The phone version starts on COLORIZED. The choice survives opening, since SetPages passes
    // currentEffect back to UpdateEffect.
    if (GameManager::IsMobileVersion())
        UpdateEffect(Effect::COLORIZED);
}

ExportModal::~ExportModal() = default;

void ExportModal::BuildLayout()
{
    setFixedSize(960, 660);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(36, 26, 36, 28);
    outer->setSpacing(0);
    mainPanel = new QWidget(this);
    mainPanel->setObjectName(QStringLiteral("ExportMainPanel"));
    outer->addWidget(mainPanel);
    auto* layout = new QVBoxLayout(mainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    title = new QLabel(mainPanel);
    title->setFont(FontManager::Themed(FontManager::BOLD, 28));
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    header->addWidget(title);
    header->addStretch(1);
    closeButton = new QPushButton(QStringLiteral("\u2715"), mainPanel);
    closeButton->setObjectName(QStringLiteral("ExportCloseButton"));
    closeButton->setFixedSize(40, 40);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setFont(FontManager::Themed(FontManager::BOLD, 20));
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %1;"
                                              " border-radius: 20px; }")
                                   .arg(ColorManager::Themed(ColorManager::GREY).name()));
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (!exporting && hooks_.dismiss)
            hooks_.dismiss();
    });
    header->addWidget(closeButton);
    layout->addLayout(header);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(28);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    preview = new QLabel(mainPanel);
    preview->setObjectName(QStringLiteral("ExportPreview"));
    // The extra 16 pixels leave at least 8 on each side of the scaled capture, giving a label of
    // 456x286.
    preview->setFixedSize(PreviewBox + QSize(16, 16));
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(QStringLiteral("background: #f1f0ee; border-radius: 12px;"));
    left->addWidget(preview);
    what = new QLabel(mainPanel);
    what->setObjectName(QStringLiteral("ExportWhat"));
    what->setFont(FontManager::Themed(FontManager::LIGHT, 16));
    what->setAlignment(Qt::AlignHCenter);
    what->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    left->addWidget(what);
    left->addStretch(1);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(Heading(QStringLiteral("PE_export_format"), mainPanel));
    auto* formatRow = new QHBoxLayout;
    formatRow->setSpacing(12);
    // MP4 has to stay last: both SetPages show or hide the video button through formats.back().
    for (ExportFormat f : {ExportFormat::PNG, ExportFormat::PDF, ExportFormat::MP4}) {
        auto* button = new ExportModalFormatButton(f, this, mainPanel);
        formats.push_back(button);
        formatRow->addWidget(button);
    }
    formatRow->addStretch(1);
    right->addLayout(formatRow);

    adjustments = new QWidget(mainPanel);
    adjustments->setObjectName(QStringLiteral("ExportAdjustments"));
    auto* grid = new QVBoxLayout(adjustments);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setSpacing(6);
    // Builds one labelled slider row inside adjustments and returns the slider. A caller that
    // needs to hide the row on its own passes rowOut to receive it; the others pass nullptr and
    // are shown or hidden with the whole group.
    const auto addSlider = [&](const QString& key, const QString& name, QWidget** rowOut) {
        auto* row = new QWidget(adjustments);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(UiText::Get(key), row);
        label->setFont(FontManager::Themed(FontManager::REGULAR, 16));
        label->setFixedWidth(170);
        label->setStyleSheet(QStringLiteral("color: #333340; background: transparent;"));
        h->addWidget(label);
        auto* slider = new QSlider(Qt::Horizontal, row);
        slider->setObjectName(name);
        // For saturation, contrast and brightness the slider counts hundredths, so the middle
        // position 100 is the neutral 1.0 and the end is 2.0. Line width counts in steps of 1/200,
        // so its end is 1.0.
        slider->setRange(0, SliderMax);
        slider->setFocusPolicy(Qt::NoFocus);
        slider->setStyleSheet(SliderStyle());
        h->addWidget(slider, 1);
        grid->addWidget(row);
        if (rowOut)
            *rowOut = row;
        return slider;
    };
    saturation = addSlider(QStringLiteral("PE_export_saturation"), QStringLiteral("ExportSaturationSlider"), nullptr);
    contrast = addSlider(QStringLiteral("PE_export_contrast"), QStringLiteral("ExportContrastSlider"), nullptr);
    brightness = addSlider(QStringLiteral("PE_export_brightness"), QStringLiteral("ExportBrightnessSlider"), nullptr);
    lineWidth = addSlider(QStringLiteral("PE_export_line_width"), QStringLiteral("ExportLineWidthSlider"), &lineWidthRow);
    connect(saturation, &QSlider::valueChanged, this, [this](int v) { UpdateSaturation(float(v)); });
    connect(contrast, &QSlider::valueChanged, this, [this](int v) { UpdateContrast(float(v)); });
    connect(brightness, &QSlider::valueChanged, this, [this](int v) { UpdateBrightness(float(v)); });
    connect(lineWidth, &QSlider::valueChanged, this, [this](int v) { UpdateLineWitdh(float(v)); });
    right->addWidget(adjustments);

    toggle = new QWidget(mainPanel);
    toggle->setObjectName(QStringLiteral("ExportImportRow"));
    auto* toggleLayout = new QHBoxLayout(toggle);
    toggleLayout->setContentsMargins(0, 6, 0, 0);
    toggleBox = new QCheckBox(UiText::Get(QStringLiteral("PE_export_import")), toggle);
    toggleBox->setObjectName(QStringLiteral("ExportImportToggle"));
    toggleBox->setFont(FontManager::Themed(FontManager::REGULAR, 16));
    toggleBox->setFocusPolicy(Qt::NoFocus);
    toggleBox->setStyleSheet(QStringLiteral("QCheckBox { color: #333340; background: transparent; spacing: 10px; }"
                                            "QCheckBox::indicator { width: 18px; height: 18px; border: 2px solid %1;"
                                            " border-radius: 5px; background: white; }"
                                            "QCheckBox::indicator:checked { background: %2; border-color: %2; }")
                                 .arg(ColorManager::Themed(ColorManager::GREY).name(),
                                      ColorManager::Themed(ColorManager::MAIN).name()));
    connect(toggleBox, &QCheckBox::toggled, this, [this](bool b) { ImportAfterward(b); });
    toggleLayout->addWidget(toggleBox);
    toggleLayout->addStretch(1);
    right->addWidget(toggle);
    right->addStretch(1);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);

    layout->addWidget(Heading(QStringLiteral("PE_export_effect"), mainPanel));
    auto* effectRow = new QHBoxLayout;
    effectRow->setSpacing(10);
    for (const EffectEntry& e : Effects) {
        auto* button = new ExportModalEffectButton(e.effect, QString::fromLatin1(e.key), this, mainPanel);
        button->setObjectName(QStringLiteral("ExportEffect_") + QString::fromLatin1(e.name));
        buttons.push_back(button);
        effectRow->addWidget(button);
    }
    effectRow->addStretch(1);
    layout->addLayout(effectRow);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    exportButton = new QPushButton(mainPanel);
    exportButton->setObjectName(QStringLiteral("ExportStartButton"));
    exportButton->setFont(FontManager::Themed(FontManager::BOLD, 18));
    exportButton->setCursor(Qt::PointingHandCursor);
    exportButton->setFocusPolicy(Qt::NoFocus);
    exportButton->setStyleSheet(ButtonStyle(true));
    connect(exportButton, &QPushButton::clicked, this, [this] { ManageExport(); });
    bottom->addWidget(exportButton);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // Needs title, what and exportButton to exist, so it runs after the whole layout is built.
    RefreshTexts();
    // Both groups start hidden. SetPages decides whether the import row appears, and UpdateEffect
    // shows the adjustments for effects other than NONE.
    toggle->hide();
    adjustments->hide();
}

// Reads caseId, pagesToExport and shareAfterExport, so it has to run after Begin has replaced
// them. A case takes precedence over the page count, and the number is filled in only for two or
// more pages; an empty list gets the single-page text.
void ExportModal::RefreshTexts()
{
    title->setText(UiText::Get(shareAfterExport ? QStringLiteral("PE_share_title") : QStringLiteral("PE_export_title")));
    exportButton->setText(UiText::Get(shareAfterExport ? QStringLiteral("PE_share_button") : QStringLiteral("PE_export_button")));
    if (!caseId.isNull())
        what->setText(UiText::Get(QStringLiteral("PE_export_what_case")));
    else if (pagesToExport.size() > 1)
        what->setText(UiText::Get(QStringLiteral("PE_export_what_pages"))
                          .replace(QStringLiteral("%1"), QString::number(pagesToExport.size())));
    else
        what->setText(UiText::Get(QStringLiteral("PE_export_what_page")));
}

void ExportModal::Begin(Pages pageList, const QUuid& id, bool share)
{
    pagesToExport = std::move(pageList);
    caseId = id;
    shareAfterExport = share;
    // The capture that follows has to be taken without an effect. If the previous effect stayed
    // active, it would be baked into the capture and RedrawPreview would apply it a second time.
    // Only the NONE material is reset to neutral; slider values on the other effects are left
    // alone.
    effect->SetCurrent(Effect::NONE);
    const auto standard = effect->Material(Effect::NONE);
    standard->SetFloat(EffectMaterial::Saturation, 1.f);
    standard->SetFloat(EffectMaterial::Contrast, 1.f);
    standard->SetFloat(EffectMaterial::Brightness, 1.f);
    // The lambda holds its own shared_ptr, so the pass stays alive for as long as the rig keeps
    // the callable, even after the dialog is gone.
    rig.SetEffect([e = effect](QImage& frame) { e->OnRenderImage(frame); });
}

void ExportModal::SetPages(Pages pageList, const QUuid& id, bool share)
{
    // Begin switches the pass to NONE but leaves currentEffect untouched. That is why
    // UpdateEffect(currentEffect) comes after the capture: it restores the effect the user had
    // chosen.
    Begin(std::move(pageList), id, share);
    toggle->setVisible(true);
    // A case is always a picture: the video is not offered for it.
    formats.back()->setVisible(false);
    // With its button hidden, a video choice left from an earlier page export could not be seen as
    // selected, so it falls back to PNG.
    if (currentFormat == ExportFormat::MP4)
        UpdateFormat(ExportFormat::PNG);
    // An empty list or a null first page gives a null image, which SetPreview turns into a blank
    // preview instead of dereferencing the pointer.
    SetPreview(pagesToExport.empty() || !pagesToExport.front() ? QImage()
                                                               : rig.ExportCaseByID(*pagesToExport.front(), caseId));
    RefreshTexts();
    UpdateEffect(currentEffect);
    RefreshFormat();
}

void ExportModal::SetPages(Pages pageList, bool share)
{
    // The null id is what marks a page export: RefreshTexts and ManageExport both test
    // caseId.isNull() to tell the two kinds apart.
    Begin(std::move(pageList), QUuid(), share);
    toggle->setVisible(false);
    importAfterward = false;
    formats.back()->setVisible(true);
    // Only the first page is previewed, however many are to be exported.
    SetPreview(pagesToExport.empty() || !pagesToExport.front()
                   ? QImage()
                   : rig.GetPageTexture(*pagesToExport.front(), ExportManager::Quality::MEDIUM));
    RefreshTexts();
    UpdateEffect(currentEffect);
    RefreshFormat();
}

// Keeps two untouched scaled copies, one for the large preview and one for the effect buttons.
// Later redraws start from these, so effects never pile up and the rig need not capture again when
// a slider moves.
void ExportModal::SetPreview(QImage capture)
{
    if (capture.isNull()) {
        currentImage = QImage();
        spriteSource = QImage();
    } else {
        currentImage = capture.scaled(PreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
        spriteSource = capture.scaled(SpriteBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    }
    // The image has changed while the material's version may not have, so the stored version is
    // set to the largest quint64 to make RedrawPreview miss its early return.
    shownVersion = ~quint64(0);
    RedrawPreview();
}

QImage ExportModal::EffectSprite(Effect e) const
{
    // Works on a copy, so spriteSource stays unfiltered for the next button. An identity material
    // skips the Blit, and a null source is returned as null.
    QImage sprite = spriteSource;
    const auto mat = effect->Material(e);
    if (!sprite.isNull() && !mat->IsIdentity())
        mat->Blit(sprite);
    return sprite;
}

void ExportModal::RedrawPreview()
{
    const auto mat = effect->Material(currentEffect);
    // Skips the work when the effect and the material version match what is already shown. This
    // relies on the version changing whenever a material value does. A null preview never counts
    // as up to date, so the label is cleared and the buttons are refreshed.
    if (shownVersion == mat->Version() && shownEffect == currentEffect && !shownPreview.isNull())
        return;
    shownVersion = mat->Version();
    shownEffect = currentEffect;
    shownPreview = currentImage;
    if (!shownPreview.isNull() && !mat->IsIdentity())
        mat->Blit(shownPreview);
    preview->setPixmap(shownPreview.isNull() ? QPixmap() : QPixmap::fromImage(shownPreview));
    // Every button is rendered again, not just the selected one, because each needs its highlight
    // updated and a new capture changes all the sprites. The small sprite source keeps this cheap
    // during slider drags.
    for (ExportModalEffectButton* b : buttons)
        b->Refresh(currentEffect, EffectSprite(b->GetEffect()));
}

// The one place where the effect changes: the buttons, NextEffect, PreviousEffect and both
// SetPages end up here. It updates the visible rows, the pass, the rig and the button index
// together, so preview and export use the same effect.
void ExportModal::UpdateEffect(Effect e)
{
    adjustments->setVisible(e != Effect::NONE);
    lineWidthRow->setVisible(e == Effect::CARTOONIZE);
    currentEffect = e;
    effect->SetCurrent(e);
    rig.SetEffect([fx = effect](QImage& frame) { fx->OnRenderImage(frame); });
    // Keeps the index in line with a directly clicked button, so that NextEffect and
    // PreviousEffect step from there.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->GetEffect() == e)
            currentEffectId = int(i);
    RefreshSliders();
    // Forces a redraw even if the effect is the same as before, as when SetPages hands
    // currentEffect back.
    shownVersion = ~quint64(0);
    RedrawPreview();
}

// Copies the current material's values to the sliders, which is the reverse of the Update methods.
// It has to follow the change of currentEffect, or it would show the previous effect's values.
void ExportModal::RefreshSliders()
{
    const auto mat = effect->Material(currentEffect);
    const auto set = [](QSlider* s, float v) {
        // Without the blocker, setValue would emit valueChanged and the connected Update method
        // would write the rounded value back. A saturation of 1.234 shows as 123 and would then be
        // stored as 1.23.
        const QSignalBlocker block(s);
        s->setValue(int(std::lround(v)));
    };
    set(saturation, mat->GetFloat(EffectMaterial::Saturation) * 100.f);
    set(contrast, mat->GetFloat(EffectMaterial::Contrast) * 100.f);
    set(brightness, mat->GetFloat(EffectMaterial::Brightness) * 100.f);
    // Line width is read only for CARTOONIZE, the one effect that shows its row. A Level of 0.5
    // puts the slider at 100.
    if (currentEffect == Effect::CARTOONIZE)
        set(lineWidth, mat->GetFloat(EffectMaterial::Level) * 200.f);
}

// Takes slider units, so 150 stores 1.5. The value goes to the current effect's material, and the
// redraw follows at once so that the preview tracks the drag.
void ExportModal::UpdateSaturation(float f)
{
    effect->Material(currentEffect)->SetFloat(EffectMaterial::Saturation, f / 100.f);
    RedrawPreview();
}

void ExportModal::UpdateContrast(float f)
{
    effect->Material(currentEffect)->SetFloat(EffectMaterial::Contrast, f / 100.f);
    RedrawPreview();
}

void ExportModal::UpdateBrightness(float f)
{
    effect->Material(currentEffect)->SetFloat(EffectMaterial::Brightness, f / 100.f);
    RedrawPreview();
}

void ExportModal::UpdateLineWitdh(float f)
{
    // Only the CARTOONIZE material may have its Level changed here; a call under another effect is
    // ignored.
    if (currentEffect != Effect::CARTOONIZE)
        return;
    effect->Material(currentEffect)->SetFloat(EffectMaterial::Level, f / 200.f);
    RedrawPreview();
}

// Sets the two flags and currentFormat together so they cannot disagree: PNG is neither animated
// nor PDF. An unknown value returns before anything is assigned.
void ExportModal::UpdateFormat(ExportFormat format)
{
    switch (format) {
    case ExportFormat::PNG:
        isAnimated = false;
        isPdf = false;
        break;
    case ExportFormat::PDF:
        isAnimated = false;
        isPdf = true;
        break;
    case ExportFormat::MP4:
        isAnimated = true;
        isPdf = false;
        break;
    default:
        return;
    }
    currentFormat = format;
    RefreshFormat();
}

void ExportModal::SetAsAnimated(int) { UpdateFormat(ExportFormat::MP4); }
void ExportModal::SetAsPDF(int) { UpdateFormat(ExportFormat::PDF); }
void ExportModal::SetAsIMG(int) { UpdateFormat(ExportFormat::PNG); }

void ExportModal::RefreshFormat()
{
    for (ExportModalFormatButton* f : formats)
        f->Refresh(currentFormat);
}

void ExportModal::ImportAfterward(bool b)
{
    importAfterward = b;
    // When called from code rather than by a click, setChecked would emit toggled and enter this
    // method again; the blocker prevents that.
    const QSignalBlocker block(toggleBox);
    toggleBox->setChecked(b);
}

void ExportModal::DisplayMainPanel()
{
    // MainPanelShown compares with exactly 1.0, and the confirm key depends on the answer, so no
    // other value counts as shown.
    mainPanelAlpha = 1.0;
    mainPanel->setEnabled(true);
    mainPanel->show();
    if (effectPanel) {
        effectPanel->hide();
        effectPanel->setEnabled(false);
    }
}

void ExportModal::DisplayEffectPanel()
{
    // Without an effect panel nothing changes, so the main panel is not hidden with nothing to
    // take its place.
    if (!effectPanel)
        return;
    mainPanelAlpha = 0.0;
    mainPanel->hide();
    mainPanel->setEnabled(false);
    effectPanel->show();
    effectPanel->setEnabled(true);
}

// Stops at the last button instead of wrapping: from index 5 of six, min(6, 5) stays at 5 and
// selects the same effect again. Going through OnClick gives the same result as a mouse click.
void ExportModal::NextEffect()
{
    if (buttons.empty())
        return;
    currentEffectId = std::min(currentEffectId + 1, int(buttons.size()) - 1);
    buttons[std::size_t(currentEffectId)]->OnClick();
}

void ExportModal::PreviousEffect()
{
    if (buttons.empty())
        return;
    // Stops at the first button: from 0, max(0, -1) stays at 0.
    currentEffectId = std::max(0, currentEffectId - 1);
    buttons[std::size_t(currentEffectId)]->OnClick();
}

// The buttons are disabled for the mouse, but the Abort key does not go through them, so its
// handler tests the exporting flag itself.
void ExportModal::SetExporting(bool on)
{
    exporting = on;
    exportButton->setEnabled(!on);
    closeButton->setEnabled(!on);
}

void ExportModal::ManageExport()
{
    if (exporting || !hooks_.run)
        return;
    // A thumbnail written since the dialog opened takes the pass off the rig: put it back.
    effect->SetCurrent(currentEffect);
    rig.SetEffect([fx = effect](QImage& frame) { fx->OnRenderImage(frame); });
    ExportRequest request;
    // The request gets its own copy of the pages, and the dialog keeps its list for another try if
    // the start fails.
    request.pages = pagesToExport;
    request.caseId = caseId;
    // A case is always exported as a picture (or a one-page PDF).
    request.format = (!caseId.isNull() && currentFormat == ExportFormat::MP4) ? ExportFormat::PNG : currentFormat;
    // Importing applies to a case only, whatever the flag says for pages.
    request.importAfterward = !caseId.isNull() && importAfterward;
    // Set before the call, because a run that finished at once would call back before returning,
    // and setting the flag afterwards would leave the dialog disabled.
    SetExporting(true);
    // The callback may outlive the dialog. The token expires when alive is destroyed with it, so
    // this is not touched after that. The result is not examined: the dialog closes after a failed
    // export too. Dismiss comes last because it may end the dialog's life.
    const bool started = hooks_.run(request, shareAfterExport, [this, token = std::weak_ptr<int>(alive)](const Result&) {
        if (token.expired())
            return;
        SetExporting(false);
        if (hooks_.dismiss)
            hooks_.dismiss();
    });
    // Nothing is running, so the controls come back and the dialog stays open.
    if (!started)
        SetExporting(false);
}

void ExportModal::paintEvent(QPaintEvent*)
{
    PaintModalCard(*this);
}

} // namespace VEXO::Utilities::Export
