/*
 * Shows the active project's name, format and drawing, and reacts once confirm_ reports through
 * its callback. Refresh redraws the summary from the project whenever the validation step is
 * entered, a format is selected or the language changes. Converted enters the editor, then either
 * reports a failure or, when the outcome asks for it and there are cuts to offer, starts a delayed
 * task that opens PreCutPicker.
 */
#include "navigation/creation/ValidationScreen.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/Task.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/creation/ConfirmEditionButton.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/CreationStyle.h"
#include "navigation/creation/EditorEntry.h"
#include "navigation/creation/FormatPreview.h"
#include "navigation/creation/FormatTexts.h"
#include "navigation/creation/PreCutPicker.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "ui/ToolTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using Step = StateManager::ProjectCreationStep;
using Format = Serialization::ProjectData::Format;

// The cuts are copied here, so later changes to data don't reach this screen.
ValidationScreen::ValidationScreen(const CreationData& data, QWidget* parent) : QWidget(parent), preCut_(data.preCut)
{
    setObjectName(QStringLiteral("ValidationStep"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ValidationStep { %1 }").arg(CreationStyle::PageSheet()));

    QLabel* title = CreationStyle::Label(this, QStringLiteral("CP_validation_title"), 32, true, true);
    title->setAlignment(Qt::AlignHCenter);
    title->setGeometry(100, 118, 1166, 48);

    QWidget* card = CreationStyle::Card(this, QStringLiteral("ValidationCard"));
    card->setGeometry(283, 190, 800, 420);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(40, 32, 48, 32);
    layout->setSpacing(36);
    // NONE is a placeholder until Refresh sets the project's format.
    preview_ = new FormatPreview(Format::NONE, card);
    preview_->setFixedSize(260, 300);
    layout->addWidget(preview_);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addStretch();
    name_ = CreationStyle::Label(card, QString(), 28, true, true);
    name_->setObjectName(QStringLiteral("ValidationProjectName"));
    // Plain text keeps a name that contains markup, such as "<b>x</b>", from being rendered as
    // rich text in the label.
    name_->setTextFormat(Qt::PlainText);
    right->addWidget(name_);
    format_ = CreationStyle::Label(card, QString(), 21, true);
    format_->setObjectName(QStringLiteral("ValidationFormat"));
    format_->setWordWrap(true);
    right->addWidget(format_);
    QLabel* text = CreationStyle::Label(card, QStringLiteral("CP_validation_desc"), 19, false);
    text->setWordWrap(true);
    right->addWidget(text);
    right->addSpacing(12);
    open_ = CreationStyle::Button(card, QStringLiteral("CP_open_editor"), true, QStringLiteral("ValidationOpenEditor"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(open_);
    buttonRow->addStretch();
    right->addLayout(buttonRow);
    right->addStretch();
    layout->addLayout(right, 1);

    confirm_ = new ConfirmEditionButton(open_);
    confirm_->converted = [this] { Converted(); };
    stepChanged_ = StateManager::OnStepChanged.Subscribe([this](Step step) {
        if (step == Step::VALIDATION)
            Refresh();
    });
    formatSelected_ = ProjectManager::OnFormatSelected.Subscribe([this] { Refresh(); });
    // The format text is looked up by Refresh and set as a plain string on a label created with an
    // empty key, so a language change needs a new lookup.
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    StateElementAdapter::Attach(this, std::make_unique<ActiveStepElement>(std::vector<Step>{Step::VALIDATION}));
    tips_.Steps = {Step::VALIDATION};
    tips_.stack = {new Utilities::ToolTip(QStringLiteral("CP_tip_open_editor"), open_, this)};
}

// Fills the summary from the active project. With no manager or project it returns early and
// leaves the previous contents in place.
void ValidationScreen::Refresh()
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project)
        return;
    preview_->SetFormat(project->format);
    preview_->SetVertical(project->isOrientationVertical);
    // A 40-character title in one word is wider than the card: shown elided, whole in its tip.
    name_->setText(name_->fontMetrics().elidedText(project->name, Qt::ElideRight, NameWidth));
    name_->setToolTip(project->name);
    const QString formatKey = FormatTexts::NameKey(project->format);
    QString formatText = formatKey.isEmpty() ? QString() : GameManager::GetTextForKey(formatKey);
    // An empty text has no first character to index, so the capital is applied only when there is
    // one.
    if (!formatText.isEmpty())
        formatText[0] = formatText[0].toUpper();
    format_->setText(formatText);
}

// Runs as confirm_'s converted callback. One outcome drives both paths: a failed result ends here
// with a log entry and a toast, so the pre-cut dialog can follow only a successful entry.
void ValidationScreen::Converted()
{
    const EditorEntry::Outcome outcome = EditorEntry::Enter();
    if (!outcome.result) {
        // The log gets the technical detail, while the toast shows the text found for the result's
        // key.
        Log::Warning(QStringLiteral("Opening the editor failed: %1").arg(outcome.result.detail));
        Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(outcome.result.key),
                                       Utilities::ToastManager::ToastStyle::Alert);
        return;
    }
    if (!outcome.showPreCut || preCut_.empty())
        return;
    // The lambda captures nothing and takes the cuts as a by-value parameter on purpose. A
    // coroutine copies its parameters into its own frame, but captures stay in the lambda object,
    // a temporary that is gone before the wait ends.
    tasks_.Start([](std::vector<int> choices) -> Task {
        co_await WaitSeconds(PreCutDelay);
        // The picker is created without a parent and handed to ModalManager, through which its
        // cancel button also closes it.
        Utilities::ModalManager::ShowModal(new Utilities::PreCutPicker(choices));
    }(preCut_));
}

} // namespace VEXO::Navigation
