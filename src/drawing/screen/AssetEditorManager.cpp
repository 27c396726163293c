/*
 * Runs the full-screen drawing screen: it opens the canvas on a store picture or a bare image,
 * sends buttons and keys to the texture editor, and hands the result to the store or to the
 * caller's callback. The constructor gives the editor its hooks and builds the widgets; both
 * Initialise forms end in Opened, which resets the state of the last picture. The editor reports
 * edits through ChangeMade, and the isChanged flag that sets decides whether SaveChanges writes
 * and whether closing asks first. The canvas closes through QuitAssetEdition, which saves, or
 * QuitWithoutSave, which drops the edits. The modal's close callback runs QuitAssetEdition, so
 * discarding has to happen before the modal closes.
 */
#include "drawing/screen/AssetEditorManager.h"

#include "assets/AssetManager.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/TexturePixels.h"
#include "drawing/screen/CanvasView.h"
#include "drawing/panels/BrushPreviewOverlay.h"
#include "drawing/panels/ConfirmWandPanel.h"
#include "drawing/panels/DrawToolPanel.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipStackCustom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace VEXO::Drawings {

namespace {

constexpr int TopBarHeight = 64;
constexpr int ToolColumnWidth = 300;
constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

// Converts a themed QColor to four floats from 0 to 1, the form in which the preview is given its
// colours; a channel of 255 becomes 1.0.
Color ThemeColour(UI::ColorManager::ColorType type)
{
    const QColor c = UI::ColorManager::Themed(type);
    return Color{float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())};
}

// QColor::name() yields "#rrggbb" without alpha, which can be put straight into the style sheets
// below.
QString Main() { return UI::ColorManager::Themed(UI::ColorManager::MAIN).name(); }

// A round button of the top bar with a glyph, its tool-tip text from the language table.
QPushButton* IconButton(QWidget* parent, const char* name, const QString& glyph, const char* tipKey)
{
    auto* button = new QPushButton(glyph, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(44, 44);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    // The radius is half of the fixed 44 pixel side, which makes the button a circle. A single arg
    // call fills both %1 places with the same colour.
    button->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 22px; color: %1; background: white; }"
                                         "QPushButton:disabled { border-color: #d4d4da; color: #c4c4cc; }")
                              .arg(Main()));
    button->setToolTip(GameManager::GetSafeTextForKey(QLatin1String(tipKey)));
    return button;
}

// Only the height is fixed, so the width follows the translated text plus 18 pixels of padding on
// each side. The filled look marks the main choice, the outlined one the others.
QPushButton* Pill(QWidget* parent, const char* name, const char* key, bool filled)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(44);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 15));
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { border: none; border-radius: 22px; color: white; background: %1;"
                                                  " padding: 0 18px; }")
                                       .arg(Main())
                                 : QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 22px; color: %1;"
                                                  " background: white; padding: 0 18px; }")
                                       .arg(Main()));
    new Utilities::LocalizedText(button, QLatin1String(key));
    return button;
}

} // namespace

AssetEditorManager::AssetEditorManager(QWidget* parent) : QWidget(parent)
{
    if (!instance)
        instance = this;
    setObjectName(QStringLiteral("AssetEditorManager"));
    // The widget is not visible yet, so Qt holds the resize event back until it is shown. This
    // matters because resizeEvent calls Layout, which uses widgets that are created further down.
    resize(ScreenWidth, ScreenHeight);

    // Some of these hooks reach widgets that do not exist yet, such as the undo button and the
    // wand panel, so the editor may fire them only after those are built.
    editor.SetHooks({
        [this](bool on) { SetUndoDisplay(on); },
        [this](bool on) { SetRedoDisplay(on); },
        [this] { ChangeMade(); },
        [this](bool on) { DisplayWandConfirmation(on); },
        [this](const QImage& changes) { return SaveChanges(changes); },
        [this](QVector2D dimension, const std::vector<QVector2D>& border, const std::vector<QVector2D>& core) {
            preview.SetZonePreview(dimension, border, core);
            // The wand's mask shows only as missing pixels: the outline of what it takes is
            // drawn over them. The bucket's colour shows the fill by itself.
            if (editor.WandPreviewMode())
                preview.DisplayZone();
        },
        [this] { preview.HideZone(); },
    });

    BuildTopBar();
    // The tool column first: it gives the properties their spray picture, which the preview
    // outlines when it starts.
    BuildToolColumn();
    preview.Start(&properties, ThemeColour(UI::ColorManager::MAIN), ThemeColour(UI::ColorManager::TRANSPARENT));
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("DrawingScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    // The canvas fixes its own size to picture size times zoom. The scroll area must not stretch
    // it, and shows bars once it is larger than the viewport.
    scroll->setWidgetResizable(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #ececf0; }"));
    scroll->viewport()->setStyleSheet(QStringLiteral("background: #ececf0;"));
    // Made without a parent because setWidget below takes ownership of it.
    canvasView = new CanvasView;
    canvasView->SetEditor(&editor);
    scroll->setWidget(canvasView);
    overlay = new BrushPreviewOverlay(preview, properties, scroll->viewport());
    // Maps a picture point to the viewport: first to the canvas, then shifted by where the canvas
    // lies at that moment. With a picture 100 high at zoom 2 and the canvas scrolled down by 30,
    // point (10, 90) is (20, 20) on the canvas and (20, -10) in the viewport. The position is read
    // on each call, so scrolling needs a redraw but no new mapping.
    overlay->SetPictureToViewport(
        [this](QPointF picturePoint) { return QPointF(canvasView->mapTo(scroll->viewport(), QPoint(0, 0))) + canvasView->WidgetPoint(picturePoint); },
        zoom);
    // Scrolling moves the canvas under the overlay, which belongs to the viewport and stays where
    // it is, so its outline has to be placed again.
    for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { overlay->Update(); });
    BuildConfirmation();

    tooltips = new Utilities::ToolTipStackCustom(this);
    // Shown last entry first: the tools, then zoom, then saving.
    for (auto [key, target] : {std::pair{"DE_tip_save", static_cast<QWidget*>(saveButton)},
                               std::pair{"DE_tip_zoom", static_cast<QWidget*>(zoomInButton)},
                               std::pair{"DE_tip_tools", toolColumn}}) {
        // The casts in the list above give the three pairs one common type, without which the
        // braced list would not compile.
        auto* tip = new Utilities::ToolTip(QLatin1String(key), target, this);
        tip->hide();
        tooltips->stack.push_back(tip);
    }

    // Both start disabled because there is no history yet; from here on the editor's hooks switch
    // them.
    SetUndoDisplay(false);
    SetRedoDisplay(false);
    ShowCanvas(false);
    // Places everything once by hand, since no resize event has arrived yet. It needs the
    // confirmation widget, so it comes after BuildConfirmation.
    Layout();
}

AssetEditorManager::~AssetEditorManager()
{
    // The panels hold the tool state and the preview, which go with this object's members,
    // before its children would.
    delete overlay;
    delete toolPanel;
    // The key handlers capture this object, so they go before its members do.
    HoldKeys(false);
    // The canvas is a child widget and is destroyed after the editor member, so it has to drop its
    // pointer and its subscription now.
    canvasView->SetEditor(nullptr);
    // Empty hooks come before the quit: anything the editor reports while closing would otherwise
    // reach the tool panel deleted above.
    editor.SetHooks({});
    editor.QuitWithoutApply();
    preview.Stop();
    // A second screen never became the instance, so its end must not clear the pointer to the
    // first.
    if (instance == this)
        instance = nullptr;
}

// The buttons only pass clicks on. Their enabled state is set elsewhere: undo and redo by the
// editor's hooks, the zoom pair by UpdateZoomStatus.
void AssetEditorManager::BuildTopBar()
{
    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("DrawingTopBar"));
    auto* row = new QHBoxLayout(topBar);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(10);
    auto* title = new QLabel(topBar);
    title->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Main()));
    new Utilities::LocalizedText(title, QStringLiteral("DE_title"));
    row->addWidget(title);
    row->addStretch(1);

    UndoButton = IconButton(topBar, "DrawUndoButton", QStringLiteral("\u21B6"), "DE_undo");
    RedoButton = IconButton(topBar, "DrawRedoButton", QStringLiteral("\u21B7"), "DE_redo");
    connect(UndoButton, &QPushButton::clicked, this, [this] { editor.Undo(); });
    connect(RedoButton, &QPushButton::clicked, this, [this] { editor.Redo(); });
    row->addWidget(UndoButton);
    row->addWidget(RedoButton);
    row->addSpacing(24);

    zoomOutButton = IconButton(topBar, "DrawZoomOutButton", QStringLiteral("\u2212"), "DE_zoom_out");
    zoomInButton = IconButton(topBar, "DrawZoomInButton", QStringLiteral("+"), "DE_zoom_in");
    zoomLabel = new QLabel(topBar);
    zoomLabel->setObjectName(QStringLiteral("DrawZoomLabel"));
    zoomLabel->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the neighbouring buttons still as the text goes from "25%" to "400%".
    zoomLabel->setFixedWidth(64);
    zoomLabel->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 15));
    connect(zoomOutButton, &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(zoomInButton, &QPushButton::clicked, this, [this] { ZoomIn(); });
    row->addWidget(zoomOutButton);
    row->addWidget(zoomLabel);
    row->addWidget(zoomInButton);
    row->addSpacing(24);

    saveButton = Pill(topBar, "DrawSaveButton", "GE_save", true);
    connect(saveButton, &QPushButton::clicked, this, [this] { SaveIntoAsset(); });
    quitButton = Pill(topBar, "DrawQuitButton", "GE_close", false);
    connect(quitButton, &QPushButton::clicked, this, [this] { RequestQuit(); });
    row->addWidget(saveButton);
    row->addWidget(quitButton);
}

// The panel works on the same properties object that the preview is started with and the editor is
// opened with, so a tool setting changed here is shared by all three.
void AssetEditorManager::BuildToolColumn()
{
    toolColumn = new QWidget(this);
    toolColumn->setObjectName(QStringLiteral("DrawToolColumn"));
    auto* column = new QVBoxLayout(toolColumn);
    column->setContentsMargins(14, 10, 14, 10);
    toolPanel = new DrawToolPanel(properties, toolColumn);
    // These two do the same as the Confirm and Abort keys in HoldKeys while a wand selection is
    // waiting; a change to one pair usually belongs in the other too.
    toolPanel->WandPanel().confirmHook = [this] { editor.ConfirmMagicWand(); };
    toolPanel->WandPanel().abortHook = [this] { editor.AbortMagicWand(); };
    column->addWidget(toolPanel);
    column->addStretch(1);
}

void AssetEditorManager::BuildConfirmation()
{
    // Covers the screen, so nothing else takes the pointer while the question is asked.
    confirmQuitButton = new QWidget(this);
    confirmQuitButton->setObjectName(QStringLiteral("DrawQuitConfirmation"));
    confirmQuitButton->setAttribute(Qt::WA_StyledBackground);
    // The rule names the object, because a rule without a selector would also apply to the card,
    // labels and buttons inside. The partly transparent colour leaves the drawing visible behind
    // the question.
    confirmQuitButton->setStyleSheet(QStringLiteral("#DrawQuitConfirmation { background: rgba(13, 13, 20, 140); }"));
    auto* card = new QWidget(confirmQuitButton);
    card->setObjectName(QStringLiteral("DrawQuitCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#DrawQuitCard { background: white; border-radius: 18px; }"));
    card->setFixedWidth(640);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(14);
    auto* title = new QLabel(card);
    title->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 20));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Main()));
    new Utilities::LocalizedText(title, QStringLiteral("DE_quit_title"));
    auto* desc = new QLabel(card);
    desc->setWordWrap(true);
    desc->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 15));
    new Utilities::LocalizedText(desc, QStringLiteral("DE_quit_desc"));
    column->addWidget(title);
    column->addWidget(desc);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(10);
    auto* cancel = Pill(card, "DrawQuitCancelButton", "DE_quit_cancel", false);
    auto* discard = Pill(card, "DrawQuitDiscardButton", "DE_quit_discard", false);
    auto* save = Pill(card, "DrawQuitSaveButton", "DE_quit_save", true);
    connect(cancel, &QPushButton::clicked, this, [this] { DisplayConfirmationQuit(false); });
    connect(discard, &QPushButton::clicked, this, [this] {
        // Discarding comes first: it clears isChanged, so the close callback that runs
        // QuitAssetEdition finds nothing to save. In the other order the unwanted edits would be
        // written.
        QuitWithoutSave();
        CloseModal();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        DisplayConfirmationQuit(false);
        // Closing the modal saves (its close callback); without a modal, save and quit here.
        if (!Utilities::ModalManager::instance() || !Utilities::ModalManager::instance()->fullScreenModal() ||
            Utilities::ModalManager::instance()->fullScreenModal()->Content() != this)
            QuitAssetEdition();
        else
            CloseModal();
    });
    choices->addWidget(cancel);
    choices->addStretch(1);
    choices->addWidget(discard);
    choices->addWidget(save);
    column->addLayout(choices);
    auto* centre = new QVBoxLayout(confirmQuitButton);
    centre->addStretch(1);
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    confirmQuitButton->hide();
}

// Splits the screen into bar, tool column and canvas area. At the default 1366 by 768 the scroll
// area starts at (300, 64) and measures 1066 by 704. The confirmation covers the whole screen and
// is raised so that it lies above its siblings.
void AssetEditorManager::Layout()
{
    const int w = width(), h = height();
    topBar->setGeometry(0, 0, w, TopBarHeight);
    toolColumn->setGeometry(0, TopBarHeight, ToolColumnWidth, h - TopBarHeight);
    scroll->setGeometry(ToolColumnWidth, TopBarHeight, w - ToolColumnWidth, h - TopBarHeight);
    confirmQuitButton->setGeometry(rect());
    confirmQuitButton->raise();
}

void AssetEditorManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

// The two separators use the last pixel row of the bar (63) and the last pixel column of the tool
// column (299). The scroll area starts one pixel further on and does not cover them.
void AssetEditorManager::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(228, 228, 232));
    p.drawLine(0, TopBarHeight - 1, width(), TopBarHeight - 1);
    p.drawLine(ToolColumnWidth - 1, TopBarHeight, ToolColumnWidth - 1, height());
}

// Takes the larger overshoot of height and width and rounds the fitting scale down to a quarter
// step. A 2000 by 1000 picture in a 1066 by 704 viewport has ratios 1.88 and 1.42; 4 / 1.88 is
// 2.13, floored to 2, which gives 0.5. A bare 600 by 600 picture counts as 720 high, so its ratio
// is 1.02 and it opens at 0.75, where a store picture of that size opens at 1.
double AssetEditorManager::InitialZoom(QSizeF picture, QSizeF viewport, bool bareTexture)
{
    const double h = picture.height() + (bareTexture ? BareTextureMargin : 0.0);
    // Guards the divisions below against a viewport that has no size yet.
    const double W = std::max(1.0, viewport.width()), H = std::max(1.0, viewport.height());
    const double m = std::max({h / H, picture.width() / W, 1.0});
    // A ratio above 4 floors to zero steps, and the lower bound turns that into MinZoom.
    return std::clamp(std::floor(4.0 / m) * 0.25, MinZoom, bareTexture ? 2.0 : 1.0);
}

// Measures the viewport as if no scroll bars were shown, so bars left over from the previous
// picture do not change the opening zoom.
QSizeF AssetEditorManager::ViewportSize() const
{
    return QSizeF(scroll->maximumViewportSize());
}

// The record and the picture are both fetched before the canvas, the keys or the tooltips are
// touched, so a false return has changed none of those. An unknown id is only logged, while a
// picture that cannot be read is also told to the user.
bool AssetEditorManager::Initialise(const QUuid& sourceId)
{
    simpleTextureMode = false;
    simpleTextureCallback = nullptr;
    auto* store = Navigation::AssetManager::Instance();
    const auto record = store ? store->FindLocalAsset(sourceId) : nullptr;
    if (!record) {
        Log::Error(QStringLiteral("asset editor did not found the asset"));
        return false;
    }
    QImage picture;
    if (Result r = store->GetLocalAssetTexture(sourceId, picture); !r) {
        // Editing the blank stand-in of an unreadable file would write over that file.
        Log::Warning(QStringLiteral("Picture not opened in the drawing editor: %1").arg(r.detail));
        Toast(r.key, true);
        return false;
    }
    tooltips->DisplayStack();
    currentSourceId = sourceId;
    // Kept for SaveChanges, which refreshes the sprite cached in this record.
    currentAsset = record;
    ShowCanvas(true);
    editor.Initialise(picture, &properties);
    Opened(false);
    return true;
}

void AssetEditorManager::Initialise(const QImage& texture, TextureCallback callback)
{
    tooltips->DisplayStack();
    simpleTextureCallback = std::move(callback);
    currentAsset.reset();
    simpleTextureMode = true;
    // A bare picture has no id in the store. A fresh one keeps CurrentSourceId from still naming
    // the picture edited before.
    currentSourceId = QUuid::createUuid();
    ShowCanvas(true);
    editor.Initialise(TexturePixels::Normalized(texture), &properties);
    Opened(true);
}

// Must follow editor.Initialise, because the opening zoom is worked out from the editor's width
// and height. Clearing isChanged here also means that a change reported during loading does not
// count as an edit by the user.
void AssetEditorManager::Opened(bool bareTexture)
{
    properties.Initialise();
    isChanged = false;
    confirmShown = false;
    confirmQuitButton->hide();
    canvasView->ResetGesture();
    canvasView->PictureOpened();
    UpdateZoomStatus(InitialZoom(QSizeF(editor.GetWidth(), editor.GetHeight()), ViewportSize(), bareTexture));
    HoldKeys(true);
}

bool AssetEditorManager::Open(const QUuid& sourceId)
{
    if (!Initialise(sourceId))
        return false;
    // The modal keeps the callback and may outlive this screen; the QPointer turns null when the
    // widget is deleted, and the callback then does nothing.
    QPointer<AssetEditorManager> self(this);
    Utilities::ModalManager::SlideFullScreenModal(this, [self] {
        if (self)
            self->QuitAssetEdition();
    });
    return true;
}

// There is no store lookup that could fail here, so unlike the other form this one has nothing to
// return.
void AssetEditorManager::Open(const QImage& texture, TextureCallback callback)
{
    Initialise(texture, std::move(callback));
    QPointer<AssetEditorManager> self(this);
    Utilities::ModalManager::SlideFullScreenModal(this, [self] {
        if (self)
            self->QuitAssetEdition();
    });
}

// Switching off disables the screen but does not hide it. Hiding is left to the modal, or to
// CloseModal when there is none.
void AssetEditorManager::ShowCanvas(bool on)
{
    setEnabled(on);
    if (on)
        show();
}

// Applies a zoom to the canvas, overlay, label and buttons together. The value is not clamped
// here: ZoomIn, ZoomOut and InitialZoom keep it in range, and a direct caller must do the same,
// since the canvas divides by it.
void AssetEditorManager::UpdateZoomStatus(double zoomValue)
{
    QScrollBar* bar = scroll->verticalScrollBar();
    const int value = bar->value();
    zoom = zoomValue;
    canvasView->SetZoom(zoom);
    overlay->SetPictureToViewport(
        [this](QPointF picturePoint) { return QPointF(canvasView->mapTo(scroll->viewport(), QPoint(0, 0))) + canvasView->WidgetPoint(picturePoint); },
        zoom);
    zoomLabel->setText(QStringLiteral("%1%").arg(int(std::lround(zoom * 100))));
    // Quarter steps are exact in a double, so stepping lands exactly on the limits and these
    // comparisons need no tolerance.
    zoomInButton->setEnabled(zoom < MaxZoom);
    zoomOutButton->setEnabled(zoom > MinZoom);
    // Resizing the canvas can move the bar, so the old position is put back. Qt limits it to the
    // new range: 300 becomes 120 if the smaller canvas only scrolls that far.
    bar->setValue(value);
}

// The limit is needed even though the button is disabled at MaxZoom, because the ZoomIn key calls
// this directly: 3.75 goes to 4.0, and a further press stays at 4.0.
void AssetEditorManager::ZoomIn()
{
    UpdateZoomStatus(std::min(zoom + ZoomStep, MaxZoom));
}

void AssetEditorManager::ZoomOut()
{
    UpdateZoomStatus(std::max(zoom - ZoomStep, MinZoom));
}

void AssetEditorManager::DisplayConfirmationQuit(bool On)
{
    // This shortcut closes the canvas but not the modal around it. RequestQuit handles the
    // unchanged case itself so that it can close both.
    if (On && !isChanged) {
        QuitWithoutSave();
        return;
    }
    confirmShown = On;
    confirmQuitButton->setVisible(On);
    if (On)
        confirmQuitButton->raise();
}

// Without an open canvas only the modal has to go. An unchanged picture is closed first and the
// modal after it. A changed one leaves everything open until a button of the question decides.
void AssetEditorManager::RequestQuit()
{
    if (!editor.IsOpen()) {
        CloseModal();
        return;
    }
    if (!isChanged) {
        QuitWithoutSave();
        CloseModal();
        return;
    }
    DisplayConfirmationQuit(true);
}

void AssetEditorManager::QuitAssetEdition()
{
    DisplayConfirmationQuit(false);
    // SaveChanges runs only for an open, changed picture, and a failed result leads into the
    // branch that keeps the canvas. Returning there skips HoldKeys(false), so the keys go on
    // working for the reopened screen.
    if (editor.IsOpen() && isChanged && !SaveChanges(editor.SourceTexture())) {
        // The drawing stays open rather than lost; the user was told the save failed.
        QPointer<AssetEditorManager> self(this);
        // Gets the same close callback again, so the next attempt to close tries to save once
        // more.
        Utilities::ModalManager::SlideFullScreenModal(this, [self] {
            if (self)
                self->QuitAssetEdition();
        });
        return;
    }
    ShowCanvas(false);
    properties.Quit();
    preview.HideZone();
    // After a save above isChanged is clear, so if the editor calls its save hook while quitting,
    // SaveChanges returns at once and nothing is written twice.
    editor.Quit();
    HoldKeys(false);
}

void AssetEditorManager::QuitWithoutSave()
{
    // Passing false matters: with true and an unchanged picture, DisplayConfirmationQuit would
    // call back into this method.
    DisplayConfirmationQuit(false);
    ShowCanvas(false);
    editor.QuitWithoutApply();
    properties.Quit();
    preview.HideZone();
    // Keeps a later QuitAssetEdition, run by the modal's close callback, from saving what was just
    // dropped.
    isChanged = false;
    HoldKeys(false);
}

Result AssetEditorManager::SaveChanges(const QImage& changes)
{
    // An unchanged picture counts as a silent success: no write, no callback and no message.
    if (!isChanged)
        return Result::Ok();
    if (simpleTextureMode) {
        // The callback below gets a deep copy, so the image it keeps is separate from the canvas,
        // which may stay open for more strokes.
        isChanged = false;
        if (simpleTextureCallback)
            simpleTextureCallback(changes.copy());
        Toast(QStringLiteral("TO_saved"), false);
        return Result::Ok();
    }
    auto* store = Navigation::AssetManager::Instance();
    // The asset is looked up again because it may have left the store since the canvas opened.
    // isChanged stays set on this path, so the edits still count as unsaved.
    if (!store || !currentAsset || !store->FindLocalAsset(currentSourceId)) {
        Toast(QStringLiteral("TO_save_failed"), true);
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("the edited picture is no longer in the store"));
    }
    // The cache is refreshed before the write so the panels redrawn on the store's update show
    // the new picture; a failed write puts the old one back.
    const auto previous = currentAsset->CachedSprite();
    currentAsset->RefreshSprite(changes);
    if (Result r = store->ChangeLocalAssetTexture(currentSourceId, changes); !r) {
        currentAsset->SetSprite(previous);
        Log::Warning(QStringLiteral("Drawing not saved: %1").arg(r.detail));
        Toast(QStringLiteral("TO_save_failed"), true);
        return Result::Fail(QStringLiteral("TO_save_failed"), r.detail);
    }
    // Cleared only once the store has accepted the picture; after a failure the close button still
    // asks and a later save tries again.
    isChanged = false;
    Toast(QStringLiteral("TO_saved"), false);
    return Result::Ok();
}

Result AssetEditorManager::SaveIntoAsset()
{
    if (!editor.IsOpen())
        return Result::Ok();
    return SaveChanges(editor.SourceTexture());
}

// The flag is kept besides the panel's state because the Confirm and Abort keys look at it to
// decide what they do.
void AssetEditorManager::DisplayWandConfirmation(bool On)
{
    wandConfirmShown = On;
    toolPanel->WandPanel().EnableConfirmation(On);
}

void AssetEditorManager::SetUndoDisplay(bool On)
{
    UndoButton->setEnabled(On);
}

void AssetEditorManager::SetRedoDisplay(bool On)
{
    RedoButton->setEnabled(On);
}

void AssetEditorManager::CloseModal()
{
    auto* modals = Utilities::ModalManager::instance();
    Utilities::Modal* host = modals ? modals->fullScreenModal() : nullptr;
    // The screen may also be shown without a modal, or another page may be in the modal; then
    // there is nothing of its own to dismiss and it just hides.
    if (!host || host->Content() != this) {
        hide();
        return;
    }
    // The static call names no modal, so it is used only while this screen's host is the current
    // one. With another modal on top, the host is closed through its own method.
    if (Utilities::ModalManager::currentModal() == host)
        Utilities::ModalManager::DissMissModal();
    else
        host->OnModalClose();
}

// Holding a key means keeping its handler object in the vector; clearing the vector gives all of
// them up at once.
void AssetEditorManager::HoldKeys(bool on)
{
    if (!on) {
        keys.clear();
        return;
    }
    // Opening a second picture without closing the first gets here with the keys already held;
    // adding them again would register every action twice.
    if (!keys.empty())
        return;
    using Action = UI::KeyAction;
    keys.emplace_back(Action::Undo, [this] { editor.Undo(); });
    keys.emplace_back(Action::Redo, [this] { editor.Redo(); });
    keys.emplace_back(Action::Save, [this] { SaveIntoAsset(); });
    keys.emplace_back(Action::ZoomIn, [this] { ZoomIn(); });
    keys.emplace_back(Action::ZoomOut, [this] { ZoomOut(); });
    // Confirms only a waiting wand selection. It does not answer the quit question, which needs a
    // click on one of its buttons.
    keys.emplace_back(Action::Confirm, [this] {
        if (wandConfirmShown)
            editor.ConfirmMagicWand();
    });
    // Backs out of one thing at a time, innermost first: the wand selection, then the quit
    // question, then the screen itself.
    keys.emplace_back(Action::Abort, [this] {
        if (wandConfirmShown)
            editor.AbortMagicWand();
        else if (confirmShown)
            DisplayConfirmationQuit(false);
        else
            RequestQuit();
    });
    // The page under the editor must not delete or move what it has in focus meanwhile.
    for (Action still : {Action::Delete, Action::MoveUp, Action::MoveDown, Action::MoveLeft, Action::MoveRight})
        keys.emplace_back(still, [] {});
}

// The replaceable `toast` function receives the bare key, while the default toast layer receives
// the text looked up for it.
void AssetEditorManager::Toast(const QString& key, bool alert) const
{
    if (toast) {
        toast(key, alert);
        return;
    }
    Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(key),
                                   alert ? Utilities::ToastManager::ToastStyle::Alert : Utilities::ToastManager::ToastStyle::Classic);
}

} // namespace VEXO::Drawings
