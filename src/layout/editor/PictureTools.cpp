#include "layout/editor/PictureTools.h"

#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"

#include <QGraphicsScene>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace VEXO::Editor::Disposition {

using Navigation::AssetManager;
using Utilities::ActionStack;

PictureTools::PictureTools(PageEditor* editor, EditorView* view, QWidget* parent)
    : QWidget(parent), editor_(editor), view_(view)
{
    setObjectName(QStringLiteral("PictureTools"));
    // A column beside the page, so it never covers the page's top.
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    importButton_ = Button("ImportPictureButton", "PE_import_picture");
    downButton_ = Button("PictureLayerDownButton", "PE_picture_layer_down");
    upButton_ = Button("PictureLayerUpButton", "PE_picture_layer_up");
    mirrorButton_ = Button("PictureMirrorButton", "PE_picture_mirror");
    rotateButton_ = Button("PictureRotateButton", "PE_picture_rotate");
    for (QPushButton* b : {importButton_, downButton_, upButton_, mirrorButton_, rotateButton_})
        row->addWidget(b);

    connect(importButton_, &QPushButton::clicked, this, [this] {
        AssetManager* store = AssetManager::Instance();
        if (!store || !store->IsProjectActive())
            return;
        QPointer<PictureTools> self(this);
        store->ImportNewLocalAsset([self](const std::vector<QUuid>& added) {
            if (self)
                self->Place(added);
        });
    });
    connect(upButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MoveFront); });
    connect(downButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MoveBack); });
    connect(mirrorButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MirrorX); });
    connect(rotateButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::RotateRight); });

    if (view_) {
        viewport_ = view_->viewport();
        viewport_->installEventFilter(this);
    }
    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    // A rebuilt page (undo, redo, another page) shows other records; the target may be gone.
    redrawSubscription_ = editor_->Renderer()->OnRedraw.Subscribe([this] { Refresh(); });
    deletedSubscription_ = AssetItem::OnAssetDeleted.Subscribe([this](AssetItem* item) {
        if (item == target_)
            Target(nullptr);
    });
    Refresh();
}

PictureTools::~PictureTools() = default;

QPushButton* PictureTools::Button(const char* objectName, const char* key)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(36);
    b->setMinimumWidth(150);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 18px;"
        " padding: 0 16px; font-size: 15px; }"
        "QPushButton:disabled { color: #aeaeb2; border-color: #e5e5ea; }"));
    texts_.emplace_back(b, key);
    return b;
}

AssetItem* PictureTools::Target() const
{
    const auto record = targetRecord_.lock();
    if (!target_ || !record || !target_->IsActive() || target_->Content() != record)
        return nullptr;
    return target_;
}

WCase* PictureTools::TargetCase() const
{
    PageRenderer* renderer = editor_->Renderer();
    const auto& cases = renderer->Cases();
    auto shown = [&](WCase* c) { return c && std::find(cases.begin(), cases.end(), c) != cases.end() && c->isVisible(); };
    if (shown(targetCase_))
        return targetCase_;
    if (WCase* focused = editor_->CurrentCase(); shown(focused))
        return focused;
    for (WCase* c : cases)
        if (shown(c))
            return c;
    return nullptr;
}

void PictureTools::Target(AssetItem* item)
{
    if (AssetItem* previous = Target(); previous && previous != item)
        previous->Select(false);
    target_ = item;
    targetRecord_ = item ? item->Content() : nullptr;
    if (item)
        item->Select(true);
    Refresh();
}

void PictureTools::Place(const std::vector<QUuid>& pictures)
{
    WCase* panel = TargetCase();
    if (!panel || pictures.empty())
        return;
    AssetItem* last = nullptr;
    const QPointF centre = panel->ContentRect().center();
    for (const QUuid& id : pictures) {
        auto record = std::make_shared<Serialization::AssetData>();
        record->sourceId = id;
        last = panel->Content()->AddAsset(record, centre);
    }
    editor_->MarkEdited();
    ActionStack::Push(nullptr, nullptr, true);
    // The push may have rebuilt nothing; the placed item is still the one shown.
    targetCase_ = panel;
    Target(last);
}

void PictureTools::PressAt(const QPoint& viewPos)
{
    if (!view_ || !view_->scene())
        return;
    const QPointF at = view_->mapToScene(viewPos);
    AssetItem* picture = nullptr;
    WCase* panel = nullptr;
    for (QGraphicsItem* item : view_->scene()->items(at)) {
        if (auto* obj = item->toGraphicsObject()) {
            if (!picture && !panel)
                if (auto* a = qobject_cast<AssetItem*>(obj); a && a->IsActive())
                    picture = a;
            if (!panel)
                panel = qobject_cast<WCase*>(obj);
        }
        if (panel)
            break;
    }
    if (panel)
        targetCase_ = panel;
    Target(picture);
}

void PictureTools::Act(void (AssetItem::*operation)())
{
    if (AssetItem* item = Target())
        (item->*operation)();
    Refresh();
}

void PictureTools::Refresh()
{
    for (auto& [button, key] : texts_)
        button->setText(GameManager::GetSafeTextForKey(QString::fromLatin1(key)));
    const bool hasTarget = Target() != nullptr;
    if (!hasTarget && target_) {
        // The picture left its panel: it keeps no outline and is no longer the target.
        if (target_->Content() == targetRecord_.lock())
            target_->Select(false);
        target_ = nullptr;
        targetRecord_.reset();
    }
    for (QPushButton* b : {upButton_, downButton_, mirrorButton_, rotateButton_})
        b->setEnabled(hasTarget);
    adjustSize();
}

bool PictureTools::eventFilter(QObject* watched, QEvent* event)
{
    // Only the viewport's presses; the view may be on its way out when other events come.
    if (event->type() == QEvent::MouseButtonPress && viewport_ && watched == viewport_) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            PressAt(press->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace VEXO::Editor::Disposition
