/*
 * Builds the new-picture dialog in code and turns its typed text into a stored picture.
 * CreateAsset checks in a fixed order: the two sides, the typed name, the project folder, then a
 * free file name. The image is allocated and handed to the store only after all of these pass, so
 * a refused attempt adds nothing. Each refusal goes through Refuse, which leaves the dialog open
 * for another try, while success dismisses it and then opens the editor on the new record.
 */
#include "drawing/screen/DimensionSelector.h"

#include "assets/AssetManager.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "drawing/screen/AssetEditorManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::Drawings {

namespace {

QLineEdit* Field(QWidget* parent, const char* name, const QString& text)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    // The corner radius in the style is half this height, which makes the ends round; change the
    // two together.
    field->setFixedHeight(40);
    field->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 15));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 20px; padding: 0 14px; background: white; }")
                             .arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    return field;
}

QLabel* Caption(QWidget* parent, const char* key)
{
    auto* label = new QLabel(parent);
    label->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 14));
    new Utilities::LocalizedText(label, QLatin1String(key));
    return label;
}

} // namespace

DimensionSelector::DimensionSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DimensionSelector"));
    // The braces are left out because with them the first of the six characters would be "{". A
    // result looks like "3f9a1c.png". CreateAsset calls this again for each retry when no name was
    // typed.
    randomName = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).left(6) + QStringLiteral(".png"); };
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The rule names this object, so the white background and the radius do not spread to the
    // child widgets.
    setStyleSheet(QStringLiteral("#DimensionSelector { background: white; border-radius: 18px; }"));
    setFixedSize(520, 400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(10);
    auto* title = new QLabel(this);
    title->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    new Utilities::LocalizedText(title, QStringLiteral("DS_title"));
    column->addWidget(title);

    column->addWidget(Caption(this, "DS_name"));
    nameSelector = Field(this, "NewPictureName", QString());
    nameSelector->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("DS_name_placeholder")));
    column->addWidget(nameSelector);

    auto* sizes = new QGridLayout;
    sizes->setHorizontalSpacing(16);
    sizes->addWidget(Caption(this, "DS_width"), 0, 0);
    sizes->addWidget(Caption(this, "DS_height"), 0, 1);
    // With these starting sizes and the name left empty, the dialog can be confirmed untouched.
    width = Field(this, "NewPictureWidth", QStringLiteral("800"));
    height = Field(this, "NewPictureHeight", QStringLiteral("600"));
    sizes->addWidget(width, 1, 0);
    sizes->addWidget(height, 1, 1);
    column->addLayout(sizes);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("NewPictureMessage"));
    message->setWordWrap(true);
    message->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 13));
    message->setStyleSheet(QStringLiteral("color: %1;").arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    // The stretch gives the message all the spare height, so a long wrapped text does not push the
    // buttons around in the fixed-size dialog.
    column->addWidget(message, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("NewPictureCancel"));
    confirm = new QPushButton(this);
    confirm->setObjectName(QStringLiteral("NewPictureConfirm"));
    const QString main = UI::ColorManager::Themed(UI::ColorManager::MAIN).name();
    // One pass styles both buttons: cancel as an outline, confirm filled. The outline style uses
    // %1 twice, and a single arg call replaces both places.
    for (auto [button, key, filled] : {std::tuple{cancel, "GE_cancel", false}, std::tuple{confirm, "DS_create", true}}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(44);
        button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 15));
        button->setStyleSheet(
            (filled ? QStringLiteral("QPushButton { border: none; border-radius: 22px; color: white; background: %1; padding: 0 22px; }")
                    : QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 22px; color: %1; background: white;"
                                     " padding: 0 22px; }"))
                .arg(main));
        new Utilities::LocalizedText(button, QLatin1String(key));
    }
    connect(cancel, &QPushButton::clicked, this, [] { Utilities::ModalManager::DissMissModal(); });
    // The returned Result can be dropped here because CreateAsset has already shown the reason for
    // a failure in the message label.
    connect(confirm, &QPushButton::clicked, this, [this] { CreateAsset(); });
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
}

void DimensionSelector::Show()
{
    Utilities::ModalManager::ShowModal(new DimensionSelector);
}

// The text stays until the next refusal or until the dialog closes; a new attempt does not clear
// it first.
void DimensionSelector::Refuse(const QString& key)
{
    message->setText(GameManager::GetSafeTextForKey(key));
}

Result DimensionSelector::CreateAsset()
{
    // The flags tell text that is not a number from a number out of range. Empty text, "12.5" and
    // a value too large for an int clear the flag, while "0" parses and is refused by the range
    // test below.
    bool wide = false, high = false;
    const int w = width->text().trimmed().toInt(&wide);
    const int h = height->text().trimmed().toInt(&high);
    if (!wide || !high) {
        Refuse(QStringLiteral("DS_size_invalid"));
        return Result::Fail(QStringLiteral("DS_size_invalid"), QStringLiteral("a side is not a whole number"));
    }
    // A texture of the platform's size limits only, and memory a user's machine has.
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) {
        Refuse(QStringLiteral("DS_size_limit"));
        return Result::Fail(QStringLiteral("DS_size_limit"), QStringLiteral("%1 x %2 is out of range").arg(w).arg(h));
    }
    // Outer blanks go first, and the normalised form is both the one checked and the one put in
    // the file name.
    const QString typed = NameValidator::Normalized(nameSelector->text().trimmed());
    // The typed name becomes a file name when the random one is taken: it must be a safe name
    // with room for its "(n).png" ending.
    if (!typed.isEmpty()) {
        // 9999 is the last counter the loop below tries, so checking with the longest ending
        // covers the shorter ones too. Keep this text and the loop's limit equal.
        if (Result r = NameValidator::Check(typed, u"(9999).png"); !r) {
            Refuse(r.key);
            return r;
        }
    }
    // A missing store and a store with an empty path are both treated as no open project.
    auto* store = Navigation::AssetManager::Instance();
    const QString folder = store ? store->LocalPath() : QString();
    if (folder.isEmpty()) {
        Refuse(QStringLiteral("TO_save_failed"));
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no open project"));
    }
    QString name = randomName();
    // A name that ChildPath turns down counts as taken, so the loop moves on to another. The order
    // matters: path is filled by ChildPath before the existence test reads it.
    auto taken = [&](const QString& candidate) {
        QString path;
        return !NameValidator::ChildPath(folder, candidate, path) || QFileInfo::exists(path);
    };
    // The random name is tried first. If it is taken, a typed "cat" gives "cat(1).png", then
    // "cat(2).png", up to "cat(9999).png"; without a typed name each round draws a new random one.
    // The limit makes the search end even when nothing is free.
    for (int counter = 1; taken(name); ++counter) {
        if (counter > 9999) {
            Refuse(QStringLiteral("TO_name_exists"));
            return Result::Fail(QStringLiteral("TO_name_exists"), QStringLiteral("no free picture name"));
        }
        name = typed.isEmpty() ? randomName() : typed + QStringLiteral("(%1).png").arg(counter);
    }

    Serialization::AssetSourceData record;
    record.sourceAdress = name;
    // Four bytes a pixel, so the largest size takes 64 MiB. A new QImage has undefined pixels,
    // which is why it is filled before use.
    QImage texture(w, h, QImage::Format_ARGB32);
    texture.fill(qRgba(255, 255, 255, 255));
    if (Result r = store->AddNewLocalAsset(record, texture); !r) {
        Log::Warning(QStringLiteral("New picture not made: %1").arg(r.detail));
        Refuse(r.key.isEmpty() ? QStringLiteral("TO_save_failed") : r.key);
        return r;
    }
    // The id is kept before the dismissal because the modal owns this dialog; from there on only
    // the local record is used, not a member.
    createdId = record.id;
    Utilities::ModalManager::DissMissModal();
    // Without an editor the picture is still made and the result is still a success.
    if (AssetEditorManager* editor = AssetEditorManager::Instance())
        editor->Open(record.id);
    return Result::Ok();
}

} // namespace VEXO::Drawings
