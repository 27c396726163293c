/*
 * Lets the user type two sides and turns them into a panel ratio, a reduced label and a scaled
 * page outline. Typed text goes through OnWidthChanged or OnHeightChanged into the model, which
 * parses it, and Refresh then pushes the result to the active project and the widgets. The model
 * holds the sides in force, while the fields may briefly hold text it refused. Code that sets a
 * field itself must call the matching handler afterwards, because only user edits trigger it by
 * signal.
 */
#include "navigation/creation/RatioPickerPanel.h"

#include "core/ProjectManager.h"
#include "navigation/creation/CreationStyle.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>

namespace VEXO::Utilities {

using Navigation::CreationStyle;

namespace {
UI::InputFieldPlus* MakeField(QWidget* parent, const QString& name)
{
    auto* field = new UI::InputFieldPlus(parent);
    field->setObjectName(name);
    field->setFixedSize(130, 46);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 22));
    // Six characters keep a typed number at 999999 or less, well within int. QLineEdit cuts longer
    // texts set by code in the same way.
    field->setMaxLength(6);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 2px solid #d0d0d8; border-radius: 12px; color: #333340; }"
                                        "QLineEdit:focus { border-color: %1; }")
                             .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    return field;
}

// The preview: the page outline at the model's preview size, centred in its frame.
class RatioPage : public QWidget {
public:
    explicit RatioPage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_StyledBackground); }
};
} // namespace

RatioPickerPanel::RatioPickerPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RatioPickerPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(40);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(10);
    fields->addWidget(CreationStyle::Label(this, QStringLiteral("CP_width"), 19, true), 0, 0);
    fields->addWidget(CreationStyle::Label(this, QStringLiteral("CP_height"), 19, true), 0, 1);
    widthField = MakeField(this, QStringLiteral("RatioWidthField"));
    heightField = MakeField(this, QStringLiteral("RatioHeightField"));
    fields->addWidget(widthField, 1, 0);
    fields->addWidget(heightField, 1, 1);
    auto* ratioRow = new QHBoxLayout;
    ratioRow->setSpacing(6);
    widthLabel = CreationStyle::Label(this, QString(), 30, true, true);
    widthLabel->setObjectName(QStringLiteral("RatioWidthLabel"));
    heightLabel = CreationStyle::Label(this, QString(), 30, true, true);
    heightLabel->setObjectName(QStringLiteral("RatioHeightLabel"));
    QLabel* colon = CreationStyle::Label(this, QString(), 30, true, true);
    colon->setText(QStringLiteral(":"));
    ratioRow->addWidget(widthLabel);
    ratioRow->addWidget(colon);
    ratioRow->addWidget(heightLabel);
    ratioRow->addStretch();
    fields->addLayout(ratioRow, 2, 0, 1, 2);
    controls_ = new QVBoxLayout;
    controls_->setSpacing(14);
    controls_->addLayout(fields);
    layout->addLayout(controls_, 1);

    auto* frame = new QWidget(this);
    // The longer preview side equals defaultPreviewWidth, so the extra 24 leaves 12 pixels free at
    // each end: 256 in a frame of 280.
    frame->setFixedSize(model.defaultPreviewWidth + 24, model.defaultPreviewWidth + 24);
    // The page is in no layout; Refresh places it by hand inside the frame.
    page = new RatioPage(frame);
    page->setObjectName(QStringLiteral("RatioPreview"));
    page->setStyleSheet(QStringLiteral("background: white; border: 3px solid %1; border-radius: 6px;")
                            .arg(UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE).name()));
    layout->addWidget(frame, 0, Qt::AlignTop);

    // textEdited reports typing only, not setText, so the setText calls in this class cause no
    // second update or loop.
    connect(widthField, &QLineEdit::textEdited, this, [this](const QString& t) { OnWidthChanged(t); });
    connect(heightField, &QLineEdit::textEdited, this, [this](const QString& t) { OnHeightChanged(t); });
    // A field left with a text that was refused shows the value in force again.
    connect(widthField, &QLineEdit::editingFinished, this, [this] { widthField->setText(QString::number(model.width)); });
    connect(heightField, &QLineEdit::editingFinished, this, [this] { heightField->setText(QString::number(model.height)); });

    model.Reset();
    widthField->setText(QString::number(model.width));
    heightField->setText(QString::number(model.height));
    // The ratio labels were created empty and the page has no geometry yet; this first call fills
    // them, with 1 : 1 for the default 256 by 256.
    Refresh();
}

void RatioPickerPanel::SetHeight(int value)
{
    heightField->setText(QString::number(value));
    // The text is read back from the field so that the model gets what the field really holds,
    // after its length limit.
    OnHeightChanged(heightField->text());
}

void RatioPickerPanel::SetWidth(int value)
{
    widthField->setText(QString::number(value));
    OnWidthChanged(widthField->text());
}

void RatioPickerPanel::OnHeightChanged(const QString& h)
{
    model.OnHeightChanged(h);
    Refresh();
}

void RatioPickerPanel::OnWidthChanged(const QString& w)
{
    model.OnWidthChanged(w);
    Refresh();
}

// Swaps the sides through the field texts. Both are read before either is written, or one side
// would be lost. The handlers run one after the other, so the project passes through an
// intermediate ratio: 16 by 9 becomes 16 by 16, then 9 by 16.
void RatioPickerPanel::Switch()
{
    const QString w = widthField->text();
    const QString h = heightField->text();
    widthField->setText(h);
    heightField->setText(w);
    OnHeightChanged(heightField->text());
    OnWidthChanged(widthField->text());
}

// Brings the project and the widgets in line with the model. For 1920 by 1080 the project gets
// 0.5625, the page is 256 by 144 at (12, 68) in its frame, and the labels read 16 and 9. Without a
// manager or an active project only the widgets are updated.
void RatioPickerPanel::Refresh()
{
    if (Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance())
        if (const auto project = pm->ActiveProject())
            project->caseRatio = model.Ratio();
    const QSizeF size = model.PreviewSize();
    const QWidget* frame = page->parentWidget();
    const QSize s(qRound(size.width()), qRound(size.height()));
    page->setGeometry((frame->width() - s.width()) / 2, (frame->height() - s.height()) / 2, s.width(), s.height());
    widthLabel->setText(QString::number(model.WidthLabel()));
    heightLabel->setText(QString::number(model.HeightLabel()));
}

void RatioPickerPanel::ShowProjectRatio()
{
    // The reset comes first because the width it restores is the base from which the height is
    // computed.
    model.Reset();
    Navigation::ProjectManager* pm = Navigation::ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    // A stored ratio of 0.5625 gives 256 * 0.5625 = 144, shown as 16 : 9. Zero and negative ratios
    // leave the default sides. Parse raises a height that rounds to 0 up to 1, which keeps the
    // ratio above zero.
    if (project && project->caseRatio > 0.0f && project->caseRatio != model.Ratio())
        model.height = model.Parse(QString::number(qRound(project->caseRatio * static_cast<float>(model.width))), model.height);
    widthField->setText(QString::number(model.width));
    heightField->setText(QString::number(model.height));
    Refresh();
}

} // namespace VEXO::Utilities
