/*
 * Builds the button column beside the page and carries its clicks to the editor, the asset store
 * or the focused picture. Import goes through the store to Place, which fills the target case and
 * focuses the last picture; the layer, mirror and rotate buttons go through Act to whatever Target
 * finds. The widget stores no target of its own but looks the focus up on each use. Refresh,
 * subscribed to language, redraw, deletion and focus events, brings texts and enabled states back
 * in step.
 */
#include "layout/editor/PictureTools.h"

#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/TextTools.h"
#include "layout/editor/ToolbarButtonEnabler.h"
#include "layout/editor/WCase.h"

#include <QVBoxLayout>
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
    // Button records each button with its text key but sets no text, so the buttons must exist
    // before the Refresh that ends the constructor.
    importButton_ = Button("ImportPictureButton", "PE_import_picture");
    downButton_ = Button("PictureLayerDownButton", "PE_picture_layer_down");
    upButton_ = Button("PictureLayerUpButton", "PE_picture_layer_up");
    mirrorButton_ = Button("PictureMirrorButton", "PE_picture_mirror");
    rotateButton_ = Button("PictureRotateButton", "PE_picture_rotate");
    zoomInButton_ = Button("ZoomInButton", "PE_zoom_in");
    zoomOutButton_ = Button("ZoomOutButton", "PE_zoom_out");
    saveButton_ = Button("SavePageButton", "PE_save");
    newRowButton_ = Button("NewRowButton", "PE_new_row");
    for (QPushButton* b : {importButton_, downButton_, upButton_, mirrorButton_, rotateButton_})
        row->addWidget(b);
    textTools_ = new TextTools(editor_, this);
    row->addSpacing(8);
    row->addWidget(textTools_);
    row->addSpacing(16);
    for (QPushButton* b : {zoomInButton_, zoomOutButton_, saveButton_, newRowButton_})
        row->addWidget(b);
    connect(zoomInButton_, &QPushButton::clicked, this, [this] { editor_->ZoomIn(); });
    connect(zoomOutButton_, &QPushButton::clicked, this, [this] { editor_->ZoomOut(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { editor_->SaveAndTell(); });
    connect(newRowButton_, &QPushButton::clicked, this, [this] { editor_->NewCase(); });
    // Rows are added to the endless page only.
    newRowEnabler_ = std::make_unique<Utilities::ToolbarButtonEnabler>(
        newRowButton_, std::vector{Serialization::ProjectData::Format::INFINITE_SCROLLER});
    newRowEnabler_->Subscribe(Global::EditorManager::OnFocusChanged);
    // The subscription covers later focus changes; this call sets the state to begin with.
    newRowEnabler_->Refresh();

    connect(importButton_, &QPushButton::clicked, this, [this] {
        AssetManager* store = AssetManager::Instance();
        if (!store || !store->IsProjectActive())
            return;
        // Guards the callback: if the tools are gone when the import answers, self is null and
        // nothing is placed.
        QPointer<PictureTools> self(this);
        store->ImportNewLocalAsset([self](const std::vector<QUuid>& added) {
            if (self)
                self->Place(added);
        });
    });
    // An operation is passed, not a picture, because Act looks up the target at the moment of the
    // click.
    connect(upButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MoveFront); });
    connect(downButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MoveBack); });
    connect(mirrorButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::MirrorX); });
    connect(rotateButton_, &QPushButton::clicked, this, [this] { Act(&AssetItem::RotateRight); });

    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    // A rebuilt page (undo, redo, another page) shows other records; the target may be gone.
    redrawSubscription_ = editor_->Renderer()->OnRedraw.Subscribe([this] { Refresh(); });
    // A deleted picture leaves its panel after its event; the buttons look again next frame.
    deletedSubscription_ = AssetItem::OnAssetDeleted.Subscribe([this](AssetItem*) { Refresh(); });
    focusSubscription_ = Global::EditorManager::OnFocusChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// Defined here, where ToolbarButtonEnabler is a complete type, because unique_ptr needs that to
// delete it and the header has just a forward declaration.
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
    // Keeps the pointer, not a copy, so key must outlive the widget; the constructor passes string
    // literals.
    texts_.emplace_back(b, key);
    return b;
}

AssetItem* PictureTools::Target() const
{
    Global::EditorManager* focus = Global::EditorManager::Instance();
    // The cast gives null for a focused item that is not an AssetItem, and an inactive item counts
    // as no target.
    auto* item = focus ? dynamic_cast<AssetItem*>(focus->Get<Interfaces::IAssetItem>()) : nullptr;
    return item && item->IsActive() ? item : nullptr;
}

// Prefers the focused case, then the editor's current one, then the first in the renderer's list,
// each accepted only while listed and visible; null when none qualifies.
WCase* PictureTools::TargetCase() const
{
    PageRenderer* renderer = editor_->Renderer();
    const auto& cases = renderer->Cases();
    // List membership is tested before isVisible, so a case the renderer no longer holds is not
    // called here.
    auto shown = [&](WCase* c) { return c && std::find(cases.begin(), cases.end(), c) != cases.end() && c->isVisible(); };
    Global::EditorManager* focus = Global::EditorManager::Instance();
    if (auto* focused = focus ? dynamic_cast<WCase*>(focus->GetCurrentCase()) : nullptr; shown(focused))
        return focused;
    if (WCase* zoomed = editor_->CurrentCase(); shown(zoomed))
        return zoomed;
    for (WCase* c : cases)
        if (shown(c))
            return c;
    return nullptr;
}

void PictureTools::Target(AssetItem* item)
{
    if (Utilities::CaseSelector* selector = Utilities::CaseSelector::Instance())
        selector->FocusItem(item, false);
    Refresh();
}

void PictureTools::Place(const std::vector<QUuid>& pictures)
{
    WCase* panel = TargetCase();
    // Rejecting an empty list also ensures that the loop has set last before it is focused below.
    if (!panel || pictures.empty())
        return;
    AssetItem* last = nullptr;
    const QPointF centre = panel->ContentRect().center();
    for (const QUuid& id : pictures) {
        // Each placement gets its own record, which refers to the stored picture by id, so placing
        // one picture twice makes two separate records.
        auto record = std::make_shared<Serialization::AssetData>();
        record->sourceId = id;
        last = panel->Content()->AddAsset(record, centre);
        // A speech bubble comes with one text per writable box, each following it.
        AssetManager* store = AssetManager::Instance();
        // The texts are attached to the item just added, so this must follow AddAsset; an id the
        // store does not find, or a picture without bubble fields, adds none.
        if (const auto source = store ? store->FindLocalAsset(id) : nullptr;
            source && source->bubbleData && source->bubbleData->fields)
            panel->Content()->AddBubbleTexts(last, *source->bubbleData->fields);
    }
    editor_->MarkEdited();
    // One push after the loop, not one per picture, keeps a batch of several in a single undo
    // step.
    ActionStack::Push(nullptr, nullptr, true);
    // The push may have rebuilt nothing; the placed item is still the one shown.
    Target(last);
}

void PictureTools::Act(void (AssetItem::*operation)())
{
    if (AssetItem* item = Target())
        (item->*operation)();
    // Runs even when there was no target, so buttons left enabled by a lost focus are corrected.
    Refresh();
}

void PictureTools::Refresh()
{
    for (auto& [button, key] : texts_)
        button->setText(GameManager::GetSafeTextForKey(QString::fromLatin1(key)));
    const bool hasTarget = Target() != nullptr;
    for (QPushButton* b : {upButton_, downButton_, mirrorButton_, rotateButton_})
        b->setEnabled(hasTarget);
    // Translated texts differ in width, so the column is fitted to them again.
    adjustSize();
}

} // namespace VEXO::Editor::Disposition
