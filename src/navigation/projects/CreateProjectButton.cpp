/*
 * Builds the name form and checks the typed title on each change, which sets the button, the
 * counter and the message together. A click or the Return key leads to OnClick, which asks the
 * store for a pending project and then moves the creation flow forward. Messages are remembered by
 * key, so a language change can show the same one again in the new language. A refused title
 * leaves the form as it was typed.
 */
#include "navigation/projects/CreateProjectButton.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "navigation/StateManager.h"
#include "navigation/projects/ProjectLook.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

CreateProjectButton::CreateProjectButton(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    field = new UI::InputFieldPlus(this);
    field->setObjectName(QStringLiteral("ProjectNameInput"));
    field->setFixedHeight(56);
    field->setFont(FontManager::Themed(FontManager::REGULAR, 22));
    field->setStyleSheet(ProjectLook::FieldStyle());
    row->addWidget(field, 1);
    createButton = new QPushButton(this);
    createButton->setObjectName(QStringLiteral("ProjectCreateButton"));
    ProjectLook::Primary(createButton);
    createButton->setMinimumWidth(180);
    new Utilities::LocalizedText(createButton, QStringLiteral("GE_next"));
    row->addWidget(createButton);
    column->addLayout(row);

    auto* below = new QHBoxLayout;
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("ProjectNameMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setFont(FontManager::Themed(FontManager::BOLD, 17));
    message_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ProjectLook::Rgba(ColorManager::Themed(ColorManager::MAIN))));
    below->addWidget(message_, 1);
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("ProjectNameCounter"));
    counter_->setFont(FontManager::Themed(FontManager::REGULAR, 17));
    counter_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    below->addWidget(counter_);
    // This is the button's minimum width of 180 plus the row spacing of 16, so the counter ends
    // near the field's right edge while the button keeps that width.
    below->addSpacing(196);
    column->addLayout(below);

    createButton->setEnabled(false);
    connect(field, &QLineEdit::textChanged, this, &CreateProjectButton::UpdateName);
    // Return does not pass through the button, so its enabled state has to be tested here.
    connect(field, &QLineEdit::returnPressed, this, [this] {
        if (createButton->isEnabled())
            OnClick();
    });
    connect(createButton, &QPushButton::clicked, this, &CreateProjectButton::OnClick);
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] {
        RefreshPlaceholder();
        ShowMessage(messageKey_);
    });
    RefreshPlaceholder();
    // The empty field has sent no textChanged yet, so this first call sets the counter to 0 and
    // the button to its starting state.
    UpdateName(QString());
}

bool CreateProjectButton::CanCreate(const QString& name)
{
    return bool(ProjectManager::CheckTitle(name));
}

void CreateProjectButton::UpdateName(const QString& name)
{
    temporaryName = name;
    const bool ok = CanCreate(name);
    createButton->setEnabled(ok);
    // Counting in UCS-4 gives code points, not UTF-16 units: an emoji stored as a surrogate pair
    // counts as 1 here, while name.size() would give 2.
    const int length = int(name.toUcs4().size());
    counter_->setText(QStringLiteral("%1 / %2").arg(length).arg(ProjectManager::MaxTitleLength));
    // Exactly the maximum length still gets the grey ink; the main colour starts one character
    // above it.
    const QColor ink = length > ProjectManager::MaxTitleLength ? ColorManager::Themed(ColorManager::MAIN)
                                                                : ColorManager::Themed(ColorManager::GREY);
    counter_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ProjectLook::Rgba(ink)));
    // Say what is wrong only once there is something typed; an empty field is just waiting.
    ShowMessage(ok || name.isEmpty() ? QString() : QStringLiteral("TO_invalid_title"));
}

void CreateProjectButton::OnClick()
{
    ProjectManager* store = ProjectManager::Instance();
    // The title is checked again because OnClick is public and can be called while the button is
    // disabled.
    if (!store || !CanCreate(field->text()))
        return;
    if (Result r = store->NewProject(field->text(), ProjectManager::Format::NONE); !r) {
        // The name stays as typed, so the user only has to change it.
        ShowMessage(r.key.isEmpty() ? QStringLiteral("TO_save_failed") : r.key);
        return;
    }
    // Clearing the field raises textChanged, so UpdateName runs with an empty name: the button is
    // disabled, the counter returns to 0 and an old message goes away. This happens only after the
    // store has accepted the title.
    field->setText(QString());
    temporaryName.clear();
    Utilities::ModalManager::DissMissModal();
    // The phone layout's store went on with a short project itself: no type is left to choose.
    if (GameManager::IsMobileVersion() && store->IsProjectSelected())
        return;
    if (StateManager* machine = StateManager::Instance())
        machine->NextCreationStep();
}

void CreateProjectButton::ShowMessage(const QString& key)
{
    // The key is stored, not the translated text, because the language handler passes it in again.
    // An empty key clears the label.
    messageKey_ = key;
    message_->setText(key.isEmpty() ? QString() : GameManager::GetSafeTextForKey(key));
}

void CreateProjectButton::RefreshPlaceholder()
{
    field->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("EP_name_placeholder")));
}

} // namespace VEXO::Navigation
